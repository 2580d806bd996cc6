/*
 * Lets Qt code use posix::AtomicFile with QString names: each name goes in through
 * QFile::encodeName and each path comes back through QFile::decodeName, so the posix side only
 * sees the system's bytes. WriteFileAtomically chains open, write, sync and commit.
 */
#include "platform/base/atomicfile.h"

#include <QFile>

namespace platform {

namespace {

QString fromSystem(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace

int AtomicFile::open(const QString& name, int permissions, const char* tag, Target target)
{
    return m_file.open(QFile::encodeName(name).toStdString(), permissions, tag, target);
}

int AtomicFile::check(const QString& name, Target target)
{
    return m_file.check(QFile::encodeName(name).toStdString(), target);
}

QString AtomicFile::target() const { return fromSystem(m_file.target()); }

QString AtomicFile::errorPath() const { return fromSystem(m_file.errorPath()); }

QString HiddenNamePrefix(const QString& target)
{
    return fromSystem(posix::HiddenNamePrefix(QFile::encodeName(target).toStdString()));
}

namespace {

// Stops at the first nonzero errno, so commit runs only once every byte was written and synced; an
// unfinished file is left to the caller's AtomicFile.
int writeWhole(AtomicFile& file, const QString& path, const QByteArray& bytes, int permissions, AtomicFile::Target target)
{
    if (const int err = file.open(path, permissions, "tmp", target))
        return err;
    if (const int err = file.write(bytes.constData(), std::size_t(bytes.size())))
        return err;
    if (const int err = file.sync())
        return err;
    return file.commit();
}

}  // namespace

int WriteFileAtomically(const QString& path, const QByteArray& bytes, int permissions, AtomicFile::Target target,
                        QString* errorPath)
{
    AtomicFile file;  // an unfinished file goes with it
    const int err = writeWhole(file, path, bytes, permissions, target);
    // On success the caller's string is emptied, so it never keeps an older path.
    if (errorPath)
        *errorPath = err != 0 ? file.errorPath() : QString();
    return err;
}

}  // namespace platform
