#include "app/platform/ProgramKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString programKeyPath = QStringLiteral("Software\\vomo-soft\\vomo zr");

QString &overridePath()
{
    static QString path;
    return path;
}

struct Entry {
    QString name;
    QVariant value; // int or QString
};

QList<Entry> readEntries(const QString &filePath)
{
    QList<Entry> entries;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    const QJsonArray values =
        QJsonDocument::fromJson(file.readAll()).object().value(u"values").toArray();
    for (const QJsonValue &v : values) {
        const QJsonObject o = v.toObject();
        const QString name = o.value(u"name").toString();
        if (name.isEmpty())
            continue;
        if (o.value(u"type").toString() == u"integer")
            entries.append({name, QVariant(o.value(u"value").toInt())});
        else
            entries.append({name, QVariant(o.value(u"value").toString())});
    }
    return entries;
}

qsizetype indexOf(const QList<Entry> &entries, const QString &name)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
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
    return keyPath.compare(programKeyPath, Qt::CaseInsensitive) == 0;
}

bool ProgramKey::contains(const QString &name) const
{
    return indexOf(readEntries(m_filePath), name) >= 0;
}

std::optional<int> ProgramKey::readInt(const QString &name) const
{
    const QList<Entry> entries = readEntries(m_filePath);
    const qsizetype i = indexOf(entries, name);
    if (i < 0 || entries.at(i).value.typeId() != QMetaType::Int)
        return std::nullopt;
    return entries.at(i).value.toInt();
}

std::optional<QString> ProgramKey::readString(const QString &name) const
{
    const QList<Entry> entries = readEntries(m_filePath);
    const qsizetype i = indexOf(entries, name);
    if (i < 0)
        return std::nullopt;
    return entries.at(i).value.toString();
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
    return write(name, std::nullopt);
}

QString ProgramKey::write(const QString &name, const std::optional<QVariant> &value)
{
    const QFileInfo info(m_filePath);
    if (!QDir().mkpath(info.absolutePath()))
        return QStringLiteral("Не удалось создать папку %1").arg(info.absolutePath());
    QFile::setPermissions(info.absolutePath(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QLockFile lock(m_filePath + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(5000))
        return QStringLiteral("Хранилище настроек программы занято другой копией программы");

    QList<Entry> entries = readEntries(m_filePath);
    const qsizetype i = indexOf(entries, name);
    if (!value) {
        if (i < 0)
            return {};
        entries.removeAt(i);
    } else if (i < 0) {
        entries.append({name, *value});
    } else {
        entries[i].value = *value; // the stored spelling of the name stays
    }

    QJsonArray values;
    for (const Entry &e : entries) {
        QJsonObject o;
        o.insert(u"name", e.name);
        const bool isInt = e.value.typeId() == QMetaType::Int;
        o.insert(u"type", isInt ? QStringLiteral("integer") : QStringLiteral("string"));
        o.insert(u"value", isInt ? QJsonValue(e.value.toInt()) : QJsonValue(e.value.toString()));
        values.append(o);
    }
    QJsonObject root;
    root.insert(u"values", values);

    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    if (!file.commit())
        return file.errorString();
    return {};
}
