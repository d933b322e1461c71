#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

/**
 * A folder on a file system of its own with 1 MB of room, where the machine lets the tests
 * mount one (mounted() tells); fill() leaves it without a free byte.
 */
class SmallDisk
{
public:
    SmallDisk()
    {
        m_mounted = m_dir.isValid() &&
                    run(QStringLiteral("mount"),
                        {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                         QStringLiteral("size=1m"), QStringLiteral("tmpfs"), m_dir.path()});
    }
    ~SmallDisk()
    {
        if (m_mounted)
            run(QStringLiteral("umount"), {m_dir.path()});
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    /** The folder, ending in "/". */
    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    QString fillerPath() const { return path() + QStringLiteral("filler"); }

    /** Fills the file system but for `left` bytes (whole pages); true when that is what is left. */
    bool fill(qint64 left = 0) const
    {
        QFile filler(fillerPath());
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        if (left > 0)
            filler.resize(filler.size() - left);
        filler.close();
        return QStorageInfo(path()).bytesAvailable() == left;
    }
    void makeRoom() const { QFile::remove(fillerPath()); }

private:
    static bool run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(program, arguments);
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    QTemporaryDir m_dir;
    bool m_mounted = false;
};
