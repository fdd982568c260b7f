#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/mount.h>
#include <unistd.h>

namespace nuvex::test {

// A file this process may read but not write. Root may write any file whatever its rights, so for
// root it lies on a small file system of its own mounted read-only; otherwise its rights say so.
// file() is empty when neither can be arranged here (the test then skips).
class ReadOnlyPlace {
public:
    ReadOnlyPlace(const QString& dir, const QString& name, const QByteArray& bytes)
    {
        if (!QDir().mkpath(dir))
            return;
        const QString path = QDir(dir).filePath(name);
        if (::geteuid() == 0) {
            if (::mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, "size=4m") != 0)
                return;
            m_mounted = QFile::encodeName(dir);
            if (!write(path, bytes)
                || ::mount(nullptr, m_mounted.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                return;
        } else if (!write(path, bytes)
            || !QFile::setPermissions(
                path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther)) {
            return;
        }
        m_file = path;
    }
    ~ReadOnlyPlace()
    {
        // Files the test still holds open must not keep the file system.
        if (!m_mounted.isEmpty())
            ::umount2(m_mounted.constData(), MNT_DETACH);
    }
    ReadOnlyPlace(const ReadOnlyPlace&) = delete;
    ReadOnlyPlace& operator=(const ReadOnlyPlace&) = delete;

    const QString& file() const { return m_file; }

private:
    static bool write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    QByteArray m_mounted;
    QString m_file;
};

} // namespace nuvex::test
