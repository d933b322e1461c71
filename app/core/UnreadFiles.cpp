#include "app/core/UnreadFiles.h"

#include "app/core/TextFile.h"

#include <QFileInfo>

std::optional<QStringList> UnreadFiles::load(const QString &path, int codePageMode,
                                             QString *message)
{
    m_paths.removeAll(path);
    message->clear();
    if (!QFileInfo::exists(path))
        return std::nullopt;
    QString error;
    std::optional<QStringList> lines = TextFile::load(path, codePageMode, &error);
    if (!lines) {
        m_paths.append(path);
        *message = error + QStringLiteral("\nПри сохранении этот файл не будет перезаписан.");
    }
    return lines;
}

std::optional<QStringList> UnreadFiles::loadTellingOnce(const QString &path, int codePageMode,
                                                        QString *message)
{
    const bool told = contains(path);
    std::optional<QStringList> lines = load(path, codePageMode, message);
    if (told)
        message->clear();
    return lines;
}

QString UnreadFiles::notSavedMessage(const QString &fileName)
{
    return QStringLiteral("Файл \"%1\" не удалось прочитать, изменения не сохранены.")
        .arg(fileName);
}
