#pragma once
// Writing a file with no name until it is whole and moving it into place
// then, so that nobody ever sees a partial file and a failed write leaves
// the old file as it was: platform::posix::AtomicFile (see there),
// which programs without Qt use directly, with the target named by a QString.

#include "platform/posix/atomicfile.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace platform {

class AtomicFile {
public:
    static constexpr int kKeepPermissions = posix::AtomicFile::kKeepPermissions;
    using Target = posix::AtomicFile::Target;

    // Each returns 0 or errno, as posix::AtomicFile's.
    int open(const QString& name, int permissions = kKeepPermissions, const char* tag = "tmp",
             Target target = Target::Own);
    int check(const QString& name, Target target = Target::NamedByUser);
    int write(const char* data, std::size_t size) { return m_file.write(data, size); }
    int sync() { return m_file.sync(); }
    int commit() { return m_file.commit(); }
    int commitNew() { return m_file.commitNew(); }
    void discard() { m_file.discard(); }
    bool isOpen() const { return m_file.isOpen(); }
    int fd() const { return m_file.fd(); }
    bool writesInPlace() const { return m_file.writesInPlace(); }
    // As posix::AtomicFile's, as QStrings.
    QString target() const;
    QString errorPath() const;

private:
    posix::AtomicFile m_file;
};

// posix::HiddenNamePrefix of a target named by a QString.
QString HiddenNamePrefix(const QString& target);

// Replaces the file `path` names with `bytes`, through an AtomicFile: on a
// failure the old file is untouched and nothing is left behind.
// `permissions` and `target` as for AtomicFile::open.  Returns 0 or errno;
// `errorPath`, where given, gets the file's errorPath() after an error.
int WriteFileAtomically(const QString& path, const QByteArray& bytes,
                        int permissions = AtomicFile::kKeepPermissions,
                        AtomicFile::Target target = AtomicFile::Target::Own, QString* errorPath = nullptr);

}  // namespace platform
