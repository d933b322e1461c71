/*
 * Makes tool tips and charts show text literally instead of reading it as markup.
 */
#include "app/widgets/PlainText.h"

#include <QTextDocument>

QString plainHint(const QString &text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}

QString chartText(const QString &text)
{
    return text.toHtmlEscaped();
}
