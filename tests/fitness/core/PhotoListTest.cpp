/*
 * Tests the photo list against plain lists of file names, without touching a disk. Rows come
 * either from stored lines of name;note; or from a scan of the folder's names, and both yield the
 * same kind of row with the name in one column. The other tests cover naming: a free name for a
 * new photo, and the steps cleanName, renamed and isTaken for a name that was typed in. File names
 * are compared without regard to case throughout, but shown as the folder spells them.
 */
#include "fitness/core/PhotoList.h"

#include "tests/support/Printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList names(const QList<QStringList> &rows)
{
    QStringList result;
    for (const QStringList &row : rows)
        result.append(row.at(PhotoList::Name));
    return result;
}

} // namespace

TEST(PhotoList, ListRowsKeepTheLinesWhoseFilesExistAndNothingOutsideTheFolder)
{
    // "settings.ini" is present here, so "../settings.ini" is dropped for its path and not for a
    // missing file. The line for "a;b.jpg" splits at the first ";" into the name "a", which no
    // file has.
    const QStringList files = {u"x.jpg"_s, u"IMG_0001.JPG"_s, u"settings.ini"_s, u"a;b.jpg"_s,
                               u"list.txt"_s};
    // The list file itself is no photo, in whatever letter case a line names it.
    const QStringList lines = {
        u"gone.jpg;;"_s, u"x.jpg;до;"_s, u"../settings.ini;;"_s, u"img_0001.jpg;после;"_s,
        u";;"_s,         u"a;b.jpg;;"_s, u"list.txt;;"_s,        u"LIST.TXT;список;"_s};
    const QList<QStringList> rows = PhotoList::listRows(lines, files);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0), (QStringList{QString(), QString(), u"x.jpg"_s, u"до"_s}));
    // Written on Windows in another letter case: listed as the file is spelled here.
    EXPECT_EQ(rows.at(1), (QStringList{QString(), QString(), u"IMG_0001.JPG"_s, u"после"_s}));
}

TEST(PhotoList, ScanListsPngThenJpgThenJpegEachInNameOrderIgnoringCase)
{
    // "bad;name.jpg" is left out because its ";" would split a stored line, and ".hidden.jpg"
    // because of its leading dot.
    const QStringList files = {u"z.jpeg"_s, u"x.jpg"_s,       u"y.png"_s, u"b.JPG"_s,
                               u"a.jpg"_s,  u"notes.txt"_s,   u"x.png"_s, u"bad;name.jpg"_s,
                               u"C.Jpg"_s,  u".hidden.jpg"_s, u"w.JPEG"_s};
    // Within the jpg group "C.Jpg" stands after "b.JPG"; by plain code units the capital C would
    // lead.
    EXPECT_EQ(names(PhotoList::scanRows(files)),
              (QStringList{u"x.png"_s, u"y.png"_s, u"a.jpg"_s, u"b.JPG"_s, u"C.Jpg"_s, u"x.jpg"_s,
                           u"w.JPEG"_s, u"z.jpeg"_s}));
    EXPECT_EQ(names(PhotoList::scanRows({u"x.jpg"_s, u"y.png"_s, u"z.jpeg"_s})),
              (QStringList{u"y.png"_s, u"x.jpg"_s, u"z.jpeg"_s}));
    EXPECT_TRUE(PhotoList::scanRows({}).isEmpty());
}

TEST(PhotoList, NewNamesTakeTheFirstNumberNoFileHasInAnyLetterCase)
{
    const QString date = u"05.03.2024"_s;
    struct Case {
        QStringList files;
        QString extension;
        QString name;
    };
    // The extension belongs to the comparison, so two jpg files do not block "1.PNG", and the
    // given case of the extension is kept. A gap is filled: with only number 2 present the new
    // name gets 1.
    const Case cases[] = {
        {{}, u".jpg"_s, u"05.03.2024 1.jpg"_s},
        {{u"05.03.2024 1.jpg"_s}, u".jpg"_s, u"05.03.2024 2.jpg"_s},
        {{u"05.03.2024 1.jpg"_s, u"05.03.2024 2.jpg"_s}, u".PNG"_s, u"05.03.2024 1.PNG"_s},
        {{u"05.03.2024 1.JPG"_s}, u".jpg"_s, u"05.03.2024 2.jpg"_s},
        {{u"05.03.2024 2.jpg"_s}, u".jpg"_s, u"05.03.2024 1.jpg"_s},
        {{}, QString(), u"05.03.2024 1"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(PhotoList::newName(c.files, date, c.extension), c.name);
    }
}

TEST(PhotoList, RenamedNamesAreCleanAndKeepTheOldExtension)
{
    struct Case {
        QString typed;
        QString name;
    };
    // The old extension is added unless the typed name already ends with it in some letter case,
    // so "до.JPG" is not doubled but "settings.ini" becomes "settings.ini.jpg".
    const Case cases[] = {
        {u"до"_s, u"до.jpg"_s},
        {u"a/b"_s, u"ab.jpg"_s},
        {u"до;после"_s, u"допосле.jpg"_s},
        {u"../../settings.ini"_s, u"settings.ini.jpg"_s},
        {u"до.jpg"_s, u"до.jpg"_s},
        {u"до.JPG"_s, u"до.JPG"_s},
        {u"???"_s, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const QString clean = PhotoList::cleanName(c.typed);
        // A name with nothing left after cleaning is not passed on to renamed, which would
        // otherwise have only the extension to work with.
        EXPECT_EQ(clean.isEmpty() ? QString() : PhotoList::renamed(clean, u"05.03.2024 1.jpg"_s),
                  c.name);
    }
    // The last argument is the photo's present name, which is left out of the comparison; here
    // "X.jpg" is another file and blocks "x.JPG".
    EXPECT_TRUE(PhotoList::isTaken({u"X.jpg"_s, u"y.jpg"_s}, u"x.JPG"_s, u"y.jpg"_s));
    EXPECT_FALSE(PhotoList::isTaken({u"x.jpg"_s}, u"X.jpg"_s, u"x.jpg"_s))
        << "a photo may change the case of its own name";
}
