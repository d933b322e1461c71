#include "app/platform/ProgramKey.h"

#include "app/core/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <limits>

namespace {

const QString programKeyPath = QStringLiteral("Software\\vomo-soft\\vomo zr");

QString &overridePath()
{
    static QString path;
    return path;
}

struct Store {
    QJsonObject root;
    bool damaged = false; // the file is there but holds no store, or cannot be read
    bool readable = false;
    QByteArray bytes;
};

// The store keeps every element of its "values" array as read, so a write changes only its own
// value, even next to entries it does not understand.
Store readStore(const QString &filePath)
{
    Store store;
    QFile file(filePath);
    if (!file.exists())
        return store;
    store.readable = file.open(QIODevice::ReadOnly);
    if (store.readable) {
        store.bytes = file.readAll();
        // A read cut short is no copy of the file.
        store.readable = file.error() == QFileDevice::NoError;
    }
    // An empty file holds nothing that could be lost.
    if (store.readable && store.bytes.isEmpty())
        return store;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(store.bytes, &error);
    store.damaged =
        !store.readable || error.error != QJsonParseError::NoError || !document.isObject() ||
        (document.object().contains(u"values") && !document.object().value(u"values").isArray());
    if (!store.damaged)
        store.root = document.object();
    return store;
}

// A fresh store is about to replace one that reads as empty: the old bytes stay beside it, the
// copy of an earlier damage giving way.
QString setAside(const QString &filePath, const Store &store)
{
    const QString keptPath = filePath + QStringLiteral(".damaged");
    if (store.readable) {
        QSaveFile kept(keptPath);
        if (!kept.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return kept.errorString();
        kept.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (kept.write(store.bytes) != store.bytes.size()) {
            const QString reason = kept.errorString();
            kept.cancelWriting();
            return reason;
        }
        if (!kept.commit())
            return kept.errorString();
    } else {
        // What cannot be read is moved whole.
        if (QFileInfo::exists(keptPath))
            QFile::remove(keptPath);
        QFile file(filePath);
        if (!file.rename(keptPath))
            return file.errorString();
    }
    qWarning("The program's store %s could not be read; it was kept as %s and a new one begun",
             qPrintable(QDir::toNativeSeparators(filePath)),
             qPrintable(QDir::toNativeSeparators(keptPath)));
    return {};
}

// A copy killed between making the lock file and writing its owner into it leaves the file
// empty, which the lock takes for a live one until it is stale; a live owner fills it at once,
// so a file that stays empty is abandoned (and the lock removes it only when no one holds it).
void removeAbandonedLock(QLockFile &lock, const QString &lockPath)
{
    for (int i = 0; i < 10; ++i) {
        const QFileInfo info(lockPath);
        if (!info.exists() || info.size() > 0)
            return;
        QThread::msleep(10);
    }
    lock.removeStaleLockFile();
}

qsizetype indexOf(const QJsonArray &values, const QString &name)
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString stored = values.at(i).toObject().value(u"name").toString();
        if (!stored.isEmpty() && stored.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QJsonObject> findValue(const QString &filePath, const QString &name)
{
    const QJsonArray values = readStore(filePath).root.value(u"values").toArray();
    const qsizetype i = indexOf(values, name);
    if (i < 0)
        return std::nullopt;
    return values.at(i).toObject();
}

bool isInteger(const QJsonObject &entry)
{
    return entry.value(u"type").toString() == u"integer";
}

} // namespace

ProgramKey::ProgramKey()
    : m_filePath(defaultFilePath())
{
}

ProgramKey::ProgramKey(const QString &filePath)
    : m_filePath(filePath)
{
}

QString ProgramKey::defaultFilePath()
{
    if (!overridePath().isEmpty())
        return overridePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/vomo-soft/vomo zr.json");
}

void ProgramKey::setDefaultFilePath(const QString &filePath)
{
    overridePath() = filePath;
}

bool ProgramKey::isProgramKeyPath(const QString &keyPath)
{
    // A leading "\" names the same key from the root; a trailing one names the key itself.
    QStringView path(keyPath);
    while (path.startsWith(u'\\'))
        path = path.mid(1);
    while (path.endsWith(u'\\'))
        path.chop(1);
    return path.compare(programKeyPath, Qt::CaseInsensitive) == 0;
}

bool ProgramKey::contains(const QString &name) const
{
    return findValue(m_filePath, name).has_value();
}

std::optional<int> ProgramKey::readInt(const QString &name) const
{
    const std::optional<QJsonObject> entry = findValue(m_filePath, name);
    if (!entry || !isInteger(*entry))
        return std::nullopt;
    const QJsonValue value = entry->value(u"value");
    if (!value.isDouble())
        return std::nullopt;
    // The sentinel lies outside int, so a fraction or an overflow reads as absent too.
    const qint64 n = value.toInteger(std::numeric_limits<qint64>::min());
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(n);
}

std::optional<QString> ProgramKey::readString(const QString &name) const
{
    const std::optional<QJsonObject> entry = findValue(m_filePath, name);
    if (!entry)
        return std::nullopt;
    const QJsonValue value = entry->value(u"value");
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 17);
    return value.toString();
}

QString ProgramKey::writeInt(const QString &name, int value)
{
    return write(name, QVariant(value));
}

QString ProgramKey::writeString(const QString &name, const QString &value)
{
    return write(name, QVariant(value));
}

QString ProgramKey::remove(const QString &name)
{
    // Nothing to delete from a store that was never written: do not create it.
    if (!QFileInfo::exists(m_filePath))
        return {};
    return write(name, std::nullopt);
}

QString ProgramKey::write(const QString &name, const std::optional<QVariant> &value)
{
    const QString dirPath = QFileInfo(m_filePath).absolutePath();
    if (!TextFile::makeFolder(dirPath))
        return QStringLiteral("Не удалось создать папку %1").arg(dirPath);

    const QString lockPath = m_filePath + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    lock.setStaleLockTime(10000);
    removeAbandonedLock(lock, lockPath);
    if (!lock.tryLock(5000))
        return QStringLiteral("Хранилище настроек программы занято другой копией программы");

    const Store store = readStore(m_filePath);
    QJsonObject root = store.root;
    QJsonArray values = root.value(u"values").toArray();
    const qsizetype i = indexOf(values, name);
    if (!value) {
        if (i < 0)
            return {};
        values.removeAt(i);
    } else {
        QJsonObject entry;
        // The stored spelling of the name stays.
        entry.insert(u"name", i < 0 ? name : values.at(i).toObject().value(u"name").toString());
        const bool isInt = value->typeId() == QMetaType::Int;
        entry.insert(u"type", isInt ? QStringLiteral("integer") : QStringLiteral("string"));
        entry.insert(u"value", isInt ? QJsonValue(value->toInt()) : QJsonValue(value->toString()));
        if (i < 0)
            values.append(entry);
        else
            values.replace(i, entry);
    }
    root.insert(u"values", values);

    if (store.damaged) {
        if (const QString reason = setAside(m_filePath, store); !reason.isEmpty())
            return QStringLiteral("Не удалось сохранить копию хранилища настроек программы %1: %2")
                .arg(QDir::toNativeSeparators(m_filePath), reason);
    }

    QSaveFile file(m_filePath);
    // Unbuffered, so a full disk fails the write: a commit of buffered bytes that cannot be
    // written would report success and leave an empty store.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    // Set on the open temporary file, so the committed file is owner-only from its first moment,
    // whatever the old file's permissions or the umask. A file system without permissions (FAT)
    // refuses; the store must still work there.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}
