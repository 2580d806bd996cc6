#include "platform/base/atomicfile.h"

#include <QFile>

#include <cerrno>

namespace platform {

int AtomicFile::open(const QString& target, int permissions, const char* tag)
{
    return m_file.open(QFile::encodeName(target).toStdString(), permissions, tag);
}

QString HiddenNamePrefix(const QString& target)
{
    return QFile::decodeName(QByteArray::fromStdString(posix::HiddenNamePrefix(QFile::encodeName(target).toStdString())));
}

QString FollowLinks(const QString& path, int& error)
{
    const QByteArray file = QByteArray::fromStdString(posix::followLinks(QFile::encodeName(path).toStdString(), error));
    const QString name = QFile::decodeName(file);
    if (error == 0 && QFile::encodeName(name) != file) {
        // Decoded, the name would be another file's.
        error = EILSEQ;
        return path;
    }
    return name;
}

int WriteFileAtomically(const QString& path, const QByteArray& bytes, int permissions)
{
    AtomicFile file;
    int err = file.open(path, permissions);
    if (err == 0)
        err = file.write(bytes.constData(), std::size_t(bytes.size()));
    if (err == 0)
        err = file.sync();
    if (err == 0)
        err = file.commit();
    return err;  // an unfinished file goes with `file`
}

}  // namespace platform
