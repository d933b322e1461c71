#include "tests/fuzz/FuzzTargets.h"

#include "app/core/AppState.h"
#include "app/core/Codec1251.h"
#include "app/core/Fields.h"
#include "app/core/FileNames.h"
#include "app/core/GridHelpers.h"
#include "app/core/Numbers.h"
#include "app/core/PasswordScramble.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/core/VersionMarker.h"
#include "app/core/WindowPlacement.h"
#include "app/format/AnketaFile.h"
#include "app/format/DayFile.h"
#include "app/format/SettingsIni.h"
#include "app/format/UnpackBase.h"
#include "app/platform/Autostart.h"
#include "app/platform/HttpClient.h"
#include "app/platform/PasswordHash.h"
#include "app/platform/ProgramKey.h"
#include "app/platform/ProtectedText.h"
#include "app/platform/ServerEndpoints.h"
#include "app/platform/SingleInstance.h"
#include "fitness/core/ActivityBase.h"
#include "fitness/core/ActivityLists.h"
#include "fitness/core/ActivityTotals.h"
#include "fitness/core/ExerciseBase.h"
#include "fitness/core/MeasurementsCore.h"
#include "fitness/core/PhotoList.h"
#include "fitness/core/ReadingsDiary.h"
#include "fitness/core/ReadingsHistory.h"
#include "fitness/core/ReminderList.h"
#include "fitness/core/TrainingExchange.h"
#include "fitness/core/TrainingFiles.h"
#include "fitness/core/TrainingStatistics.h"
#include "nutrition/core/DayScore.h"
#include "nutrition/core/DayStatistics.h"
#include "nutrition/core/FoodBase.h"
#include "nutrition/core/MealExport.h"
#include "nutrition/core/MealLines.h"
#include "nutrition/core/MealTimes.h"
#include "nutrition/core/MealTotals.h"
#include "nutrition/core/MixerDish.h"
#include "nutrition/core/NameListFile.h"
#include "nutrition/core/PortionFiles.h"
#include "nutrition/core/ProductCosts.h"
#include "nutrition/core/RecipeFile.h"
#include "nutrition/core/UserBaseImport.h"
#include "nutrition/core/WaterLog.h"
#include "nutrition/core/WeekdayNorms.h"
#include "online/core/NewsPage.h"
#include "online/core/ProductSearch.h"
#include "online/core/ProfileTransfer.h"
#include "online/core/ServerReplies.h"
#include "online/core/SyncXmlImport.h"
#include "online/core/UpdateCheck.h"
#include "tests/support/ScopedVariable.h"
#include "updater/core/CodeSignature.h"
#include "updater/core/MainProgramEnder.h"
#include "updater/core/UpdaterMessages.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include <unistd.h>

namespace {

// What the tolerant loader makes of a file's bytes; both code-page modes read the same way
// unless the bytes are not UTF-8.
QStringList lines(const QByteArray &bytes)
{
    return TextFile::decode(bytes);
}

void dayFile(const QByteArray &bytes)
{
    const QStringList text = lines(bytes);
    // The day load, then the recalculations that every load runs.
    const DayContent day = DayFile::parse(text);
    StringGrid meals(DayFile::mealColumns);
    meals.setDataRows(day.meals);
    AppState state;
    state.kcalNorm = 1500;
    const MealTotalsResult totals = MealTotals::recalculate(meals, MealTotals::inputFrom(state));
    StringGrid activities(DayFile::activityColumns);
    activities.setDataRows(day.activities);
    ActivityTotals::recalculate(activities, 70, totals.eatenKcal, 1500);
    StringGrid water(2);
    water.setDataRows(day.water);
    DayScoreInput score;
    score.kcalNorm = 1500;
    score.eatenKcal = totals.eatenKcal;
    score.eatenProtein = totals.eatenProtein;
    score.eatenFat = totals.eatenFat;
    score.eatenCarbs = totals.eatenCarbs;
    score.waterMl = day.waterMl.value_or(WaterLog::total(water));
    DayScore::compute(score);
    DayFile::loadSnapshot(meals);
    DayFile::build(day.comment, meals, day.weight.value_or(QString()), {}, activities, water);
    // The other readers of day files: the statistics and the fill from another day.
    if (const std::optional<DayStatistics::DayLines> scanned = DayStatistics::scan(text)) {
        DayStatistics stats(DayStatistics::Options{});
        stats.add(QStringLiteral("01.01.2024"), *scanned);
        stats.averagesRow();
    }
    MealLines::dayMealRows(text);
}

void readingsDayFile(const QByteArray &bytes)
{
    StringGrid med(5);
    med.setDataRows(DayFile::parseReadings(lines(bytes)));
    ReadingsDiary::sortAndGroup(med);
    for (int r = 1; r < med.RowCount(); ++r)
        ReadingsDiary::showsTime(med, r, false);
    DayFile::readingLines(med);
    // The readings statistics read the same file as the history of all days.
    QStringList entries;
    for (const QString &line : lines(bytes)) {
        if (!line.trimmed().isEmpty())
            entries.append(QStringLiteral("01.02.2024;") + line);
    }
    ReadingsHistory history;
    history.setEntries(entries);
    const QStringList names = history.names();
    ReadingsHistory::chartPoints(history.filter(QString()));
    if (!names.isEmpty())
        ReadingsHistory::chartPoints(history.filter(names.constFirst()));
}

void trainingDayFile(const QByteArray &bytes)
{
    const TrainingDay day = DayFile::parseTraining(lines(bytes));
    StringGrid diary(TrainingFiles::columns);
    diary.setDataRows(day.rows);
    DayScoreInput score;
    score.training = &diary;
    DayScore::compute(score);
    TrainingFiles::dayLines({day.program, day.start, day.end, day.mood, day.notes}, diary);
    // The training statistics of two days of this file, and the view of each exercise.
    StringGrid stat(TrainingStatistics::statColumns);
    StringGrid trenlist(TrainingStatistics::trenlistColumns);
    StringGrid alltren(TrainingStatistics::alltrenColumns);
    TrainingStatistics statistics(stat, trenlist, alltren);
    const QStringList text = lines(bytes);
    statistics.build({{QStringLiteral("02.01.2024"), text}, {QStringLiteral("01.01.2024"), text}});
    for (const QString &exercise : statistics.exercises())
        statistics.exercise(exercise);
}

void mealCsv(const QByteArray &bytes)
{
    // The meal import, then the recount and the exports it is shown and saved through.
    const QList<QStringList> rows = MealExport::importedRows(lines(bytes));
    StringGrid meals(DayFile::mealColumns);
    meals.setDataRows(rows);
    AppState state;
    state.kcalNorm = 1500;
    MealTotals::recalculate(meals, MealTotals::inputFrom(state));
    MealExport::csvLines(meals);
    MealExport::forumText(meals, QStringLiteral("01.02.2024"), state.settings, QString());
    MealExport::htmlText(meals, state.settings, QString());
    DayFile::build(QString(), meals, QString(), {}, StringGrid(DayFile::activityColumns),
                   StringGrid(2));
}

void trainingProgram(const QByteArray &bytes)
{
    const QStringList text = lines(bytes);
    StringGrid plan(TrainingFiles::columns);
    plan.setDataRows(TrainingFiles::programRows(text));
    TrainingFiles::programLines(plan);
    TrainingFiles::programRows(text, TrainingFiles::builtInFields);
    // The import of a program or diary from a CSV file.
    TrainingExchange::importRows(text);
}

void settingsIni(const QByteArray &bytes)
{
    AppState state;
    SettingsIni::ReadContext context;
    context.runHandler = [](SettingsIni::Handler) {};
    SettingsIni::read(lines(bytes), state, context);
    SettingsIni::write(state, nullptr);
}

void colWidthsIni(const QByteArray &bytes)
{
    AppState state;
    SettingsIni::readColWidths(lines(bytes), state.settings);
    SettingsIni::writeColWidths(state.settings);
}

void userBase(const QByteArray &bytes)
{
    const QStringList text = lines(bytes);
    QList<QStringList> rows;
    QStringList kept;
    for (const QString &line : text) {
        if (const std::optional<QStringList> row = FoodBase::userRow(line, line.size() % 2 == 1))
            rows.append(*row);
        else
            kept.append(line);
    }
    FoodBase::userFileLines(rows, kept);
    // The same lines as an imported file.
    UserBaseImport::merge({}, text, {});
}

QList<QStringList> sampleGeneralRows()
{
    QStringList records = {
        QStringLiteral("Яблоко;0,4;0,4;9,8;47;Фрукты;1;"),
        QStringLiteral("Хлеб;7,7;3;50;262;Хлеб;2;"),
        QStringLiteral("Молоко;3;3,2;4,7;60;Молочные;3;"),
    };
    FoodBase::sortRecords(records);
    return FoodBase::generalRows(records, nullptr, nullptr);
}

void baseEdits(const QByteArray &bytes)
{
    QList<QStringList> rows = sampleGeneralRows();
    FoodBase::applyEdits(rows, lines(bytes));
}

void nameList(const QByteArray &bytes)
{
    NameListFile::normalised(lines(bytes));
}

void weekdayNorms(const QByteArray &bytes)
{
    const QStringList text = lines(bytes);
    StringGrid table(WeekdayNorms::columns);
    WeekdayNorms::setUpTable(table);
    WeekdayNorms::readable(text);
    WeekdayNorms::fill(table, text);
    WeekdayNorms::recomputeLimits(table, {});
    for (int day = 1; day <= WeekdayNorms::days; ++day)
        WeekdayNorms::normFor(table, QDate(2024, 1, day));
    WeekdayNorms::fileLines(table);
}

void prices(const QByteArray &bytes)
{
    StringGrid grid(2);
    grid.setDataRows(ProductCosts::priceRows(lines(bytes)));
    ProductCosts::priceLines(grid);
}

void portions(const QByteArray &bytes)
{
    const QStringList text = lines(bytes);
    StringGrid grid(2);
    grid.setDataRows(PortionFiles::gridRows(text));
    PortionFiles::gridLines(grid);
    // The measure box lists field 0 of every line.
    for (const QString &line : text)
        getparam(line, 0);
}

void recipe(const QByteArray &bytes)
{
    StringGrid sg(MixerColumn::Count);
    RecipeFile::fill(sg, RecipeFile::read(lines(bytes)));
    RecipeFile::lines(sg, QString(), QString());
}

void mealTemplate(const QByteArray &bytes)
{
    StringGrid meals(DayFile::mealColumns);
    QList<QStringList> rows;
    for (const QString &line : lines(bytes)) {
        if (!line.trimmed().isEmpty())
            rows.append(MealLines::row(MealLines::Read::Template, line));
    }
    meals.setDataRows(rows);
    MealTotals::recalculate(meals, MealTotals::inputFrom(AppState()));
}

void activityTemplate(const QByteArray &bytes)
{
    StringGrid grid(DayFile::activityColumns);
    ActivityLists::appendTemplate(grid, lines(bytes));
    ActivityLists::allLines(grid);
}

void mealTimes(const QByteArray &bytes)
{
    MealTimes::lines(MealTimes::read(lines(bytes)).times);
}

void measurements(const QByteArray &bytes)
{
    const QStringList text = lines(bytes);
    StringGrid grid(MeasurementsCore::columnCount);
    grid.setDataRows(MeasurementsCore::fileRows(text));
    sortGrid(grid, 0, 3, true);
    MeasurementsCore::chartPoints(MeasurementsCore::fileRows(text), true);
    MeasurementsCore::fileLines(grid);
    // The measurements import reads the same rows from a CSV file.
    if (const std::optional<QList<QStringList>> imported = MeasurementsCore::importRows(text))
        MeasurementsCore::chartPoints(*imported, false);
}

void reminders(const QByteArray &bytes)
{
    StringGrid memory(ReminderList::columns);
    ReminderList::load(memory, lines(bytes));
    ReminderList::group(memory);
    for (int r = 1; r < memory.RowCount(); ++r)
        ReminderList::showsTime(memory, r);
    ReminderList::fileLines(memory);
}

void userActivities(const QByteArray &bytes)
{
    const QStringList text = lines(bytes);
    const QStringList builtIn = ActivityBase::sortedBuiltIn({QStringLiteral("Бег;8;1")});
    const QStringList user = ActivityBase::userRecords(text);
    const ActivityBase base(builtIn, user);
    base.search(QStringLiteral("бег"), {});
    for (const QString &name : ActivityBase::names(builtIn, user).mid(0, 50))
        ActivityBase::getBurnId(builtIn, user, name);
    ActivityBase::learn(text, QStringLiteral("Бег"), 8, true);
}

void userExercises(const QByteArray &bytes)
{
    ExerciseBase base;
    base.load(ExerciseBase::sorted({QStringLiteral("Жим;1.грудь;;;")}), lines(bytes));
    base.search(QStringLiteral("жим"), false);
    for (const QString &record : base.records().mid(0, 50))
        ExerciseBase::gauges(getparam(record, 1));
}

void userMedicines(const QByteArray &bytes)
{
    ReadingsDiary::comboItems(lines(bytes));
}

void packedBase(const QByteArray &bytes)
{
    // A built-in base resource: each of the four bases reads its records its own way.
    QStringList records = unpackBase(bytes);
    FoodBase::sortRecords(records);
    FoodBase::generalRows(records, nullptr, nullptr);
    ActivityBase::sortedBuiltIn(records);
    ExerciseBase base;
    base.load(ExerciseBase::sorted(records), {});
}

void syncXml(const QByteArray &bytes)
{
    const std::optional<SyncXmlImport::Document> document = SyncXmlImport::read(bytes);
    if (!document)
        return;
    StringGrid userBase(FoodBase::userColumns);
    const QList<SyncXmlImport::Dish> dishes = SyncXmlImport::mergeProducts(*document, userBase);
    SyncXmlImport::recipes(*document, dishes);
    QStringList measureList;
    SyncXmlImport::mergeMeasures(*document, measureList);
}

void updateCheck(const QByteArray &bytes)
{
    UpdateCheck::Inputs inputs;
    inputs.reply = ServerReplies::updateCheck(HttpClient::replyText(bytes));
    inputs.ownVersion = QStringLiteral("4.60.0.0");
    inputs.today = QDate(2024, 3, 7);
    UpdateCheck::decide(inputs);
    UpdateCheck::versionNumber(inputs.reply.newestVersion);
}

void serverReplies(const QByteArray &bytes)
{
    const QString reply = HttpClient::replyText(bytes);
    ServerReplies::version(reply);
    ServerReplies::syncUpload(reply);
    ServerReplies::lastSync(reply);
    ServerReplies::transferUploadOk(reply);
    ServerReplies::sharePage(reply);
}

void productSearch(const QByteArray &bytes)
{
    // The reply as it arrives, then its plain text as the decryption hands it on.
    static const QByteArray key = ServerEndpoints::searchKey();
    if (const std::optional<QByteArray> plain = ProductSearch::DecryptAnswer(bytes, key))
        ProductSearch::foundRows(ProductSearch::uniqueLines(QString::fromUtf8(*plain)));
    const QList<QStringList> rows =
        ProductSearch::foundRows(ProductSearch::uniqueLines(QString::fromUtf8(bytes)));
    StringGrid grid(ProductSearch::colCount);
    grid.setDataRows(rows);
    ProductSearch::nameHeader(grid.cell(ProductSearch::colName, 1), static_cast<int>(rows.size()));
}

void anketaIni(const QByteArray &bytes)
{
    const AnketaFields fields = AnketaFile::parse(lines(bytes));
    AnketaFile::build(fields);
}

void photoList(const QByteArray &bytes)
{
    const QStringList text = lines(bytes);
    // The folder as the list names it, so that every line's file exists.
    QStringList files;
    for (const QString &line : text)
        files.append(getparam(line, 0));
    for (const QStringList &row : PhotoList::listRows(text, files)) {
        if (!PhotoList::isListable(row.value(2)))
            std::abort();
    }
}

void profileTransfer(const QByteArray &bytes)
{
    const ProfileTransfer::Contents contents = ProfileTransfer::parse(bytes);
    ProfileTransfer::question(contents);
    const ProfileTransfer::Targets targets{QStringLiteral("/d/"), QStringLiteral("/d/P/"),
                                           QStringLiteral("/d/P/")};
    // No name from the file may lead out of its folder.
    for (const ProfileTransfer::Block &block : contents.blocks) {
        const QString path = ProfileTransfer::targetPath(block, targets);
        const QStringList parts = path.split(QLatin1Char('/'));
        if (!path.startsWith(QLatin1String("/d/")) || parts.contains(QLatin1String("..")) ||
            parts.contains(QLatin1String(".")) || path.contains(QLatin1Char('\\')) ||
            block.name.contains(QLatin1Char('/')) || !path.endsWith(u'/' + block.name))
            std::abort();
    }
}

// A folder of this process for the targets that read and write files.
const QTemporaryDir &scratch()
{
    static const QTemporaryDir dir;
    return dir;
}

// The bytes as a file of the scratch folder, its folders made on the way.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

void passwordHash(const QByteArray &bytes)
{
    // Line 57 of "settings.ini" as the start dialog reads it.
    const QString stored = lines(bytes).value(0);
    const bool damaged = PasswordHash::isDamaged(stored);
    // A damaged line is never computed, and opens for no password.
    if (PasswordHash::matches(stored, QStringLiteral("пароль"), PasswordScramble::defaultKey()) &&
        damaged)
        std::abort();
    if (PasswordHash::isHash(stored) && !damaged &&
        stored.section(u'$', 2, 2).toLongLong() > PasswordHash::maxRounds)
        std::abort();
}

void passwordScramble(const QByteArray &bytes)
{
    const QString stored = lines(bytes).value(0);
    // The key is a setting too: the first eight characters, or the shipped one.
    for (const QString &key : {PasswordScramble::defaultKey(), stored.left(8), QString()}) {
        const QString password = PasswordScramble::unscramble(stored, key);
        PasswordScramble::storable(password, key);
        // A line of Windows-1251 text is the scrambled form of what it unscrambles to.
        if (Codec1251::decode(Codec1251::encode(stored)) == stored &&
            PasswordScramble::scramble(password, key) != stored)
            std::abort();
    }
}

void protectedText(const QByteArray &bytes)
{
    static const ProgramKey store(scratch().filePath(QStringLiteral("protected.json")));
    static ProtectedText text(store);
    static const QString sealed = text.protect(QStringLiteral("ключ синхронизации"));
    const QString stored = QString::fromUtf8(bytes);
    const std::optional<QString> plain = text.reveal(stored);
    // Only the sealed form can fail to open; anything else is the plain text itself.
    if (!ProtectedText::isProtected(stored) && plain != stored)
        std::abort();
    const QByteArray key(32, 'k');
    if (const std::optional<QString> opened = ProtectedText::openWithKey(stored, key))
        ProtectedText::sealWithKey(*opened, key);
    if (text.reveal(sealed) != QStringLiteral("ключ синхронизации"))
        std::abort();
}

void programKey(const QByteArray &bytes)
{
    const QString path = scratch().filePath(QStringLiteral("config/vomo zr.json"));
    QFile::remove(path + QStringLiteral(".damaged"));
    if (!writeFile(path, bytes))
        return;
    ProgramKey key(path);
    for (const QString &name : {QStringLiteral("profile"), QStringLiteral("runcopy"),
                                QStringLiteral("userdata"), QStringLiteral("fontsize")}) {
        key.contains(name);
        key.readInt(name);
        key.readString(name);
    }
    // A write keeps its value, whatever the store held; a store it cannot read stays beside.
    if (key.writeString(QStringLiteral("Profile"), QStringLiteral("Анна")).isEmpty() &&
        key.readString(QStringLiteral("profile")) != QStringLiteral("Анна"))
        std::abort();
    if (QFileInfo::exists(path + QStringLiteral(".damaged"))) {
        QFile kept(path + QStringLiteral(".damaged"));
        if (!kept.open(QIODevice::ReadOnly) || kept.readAll() != bytes)
            std::abort();
    }
    key.remove(QStringLiteral("profile"));
}

void codeSignature(const QByteArray &bytes)
{
    const std::optional<CodeSignature::Trailer> trailer = CodeSignature::trailer(bytes);
    const std::optional<QByteArray> signer = CodeSignature::signerOf(bytes);
    if (signer && (!trailer || !CodeSignature::verify(trailer->payload, trailer->signature,
                                                      trailer->publicKey)))
        std::abort();
    // The updater reads the downloaded file from disk.
    const QString path = scratch().filePath(QStringLiteral("temp.exe"));
    if (!writeFile(path, bytes))
        return;
    if (CodeSignature::signerOfFile(path) != signer)
        std::abort();
    if (trailer && CodeSignature::fileSignedBy(path, trailer->publicKey) != signer.has_value())
        std::abort();
}

void versionMarker(const QByteArray &bytes)
{
    const QString version = VersionMarker::find(bytes);
    if (version.isEmpty())
        return;
    // What it finds is a marker the bytes hold: digits and dots up to a NUL.
    for (const QChar c : version) {
        if (c != u'.' && (c < u'0' || c > u'9'))
            std::abort();
    }
    if (!bytes.contains(QByteArray("VOMO-FILE") + "VERSION:" + version.toLatin1() + '\0'))
        std::abort();
}

void newsLink(const QByteArray &bytes)
{
    const QString page = QString::fromUtf8(bytes);
    const QString link = NewsPage::newsLinkOf(page, QStringLiteral("prev"));
    if (!page.contains(QStringLiteral("-->")) && link != QStringLiteral("prev"))
        std::abort();
}

void syncXmlFiles(const QByteArray &bytes)
{
    const std::optional<SyncXmlImport::Document> document = SyncXmlImport::read(bytes);
    if (!document)
        return;
    // Deep in the scratch folder, so a name that led out would still land inside it.
    const QString top = scratch().filePath(QStringLiteral("sync"));
    QDir(top).removeRecursively();
    const QString dataRoot = top + QStringLiteral("/a/b/c/d/e/f/qm/");
    QDir().mkpath(dataRoot);
    StringGrid userBase(FoodBase::userColumns);
    const QList<SyncXmlImport::Dish> dishes = SyncXmlImport::mergeProducts(*document, userBase);
    QStringList measures;
    QStringList activities;
    SyncXmlImport::Targets targets;
    targets.dataRoot = dataRoot;
    targets.profileDir = dataRoot + QStringLiteral("Анна/");
    targets.templateDir = dataRoot + QStringLiteral("Анна/");
    targets.measureList = &measures;
    targets.userActivities = &activities;
    SyncXmlImport::writeFiles(*document, dishes, targets);
    QDirIterator it(top, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir::cleanPath(it.next());
        if (!path.startsWith(dataRoot))
            std::abort();
    }
}

// Fixed-size numbers off the front of the bytes; zeros once they run out.
class ByteReader
{
public:
    explicit ByteReader(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }
    quint8 next8() { return m_at < m_bytes.size() ? static_cast<quint8>(m_bytes.at(m_at++)) : 0; }
    quint16 next16()
    {
        const quint16 high = next8();
        return static_cast<quint16>(high << 8 | next8());
    }
    quint32 next32()
    {
        const quint32 high = next16();
        return high << 16 | next16();
    }

private:
    const QByteArray &m_bytes;
    qsizetype m_at = 0;
};

// A name a file can have here: one segment, not too long for the file system.
bool usableFileName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(QChar(u'\0')) && QFile::encodeName(name).size() <= 255;
}

// The lines of the bytes, at most count of them.
QStringList firstLines(const QByteArray &bytes, qsizetype count)
{
    return QString::fromUtf8(bytes).split(u'\n').mid(0, count);
}

void autostartEntry(const QByteArray &bytes)
{
    const ScopedVariable configHome(
        "XDG_CONFIG_HOME", QFile::encodeName(scratch().filePath(QStringLiteral("config"))));
    // The entry as the desktop or a hand left it.
    if (!writeFile(autostartEntryPath(), bytes))
        return;
    autostartEnabled();
    autostartProfile();
    // What the start dialog writes it reads back: the profile whole, one line a key.
    const QString text = QString::fromUtf8(bytes);
    const qsizetype cut = text.indexOf(QChar(u'\0'));
    const QString program = cut < 0 ? QStringLiteral("/opt/dorv/dorv") : text.left(cut);
    const QString profile = cut < 0 ? text : text.mid(cut + 1);
    if (!setAutostart(true, program, profile).isEmpty())
        std::abort();
    QFile entry(autostartEntryPath());
    if (!entry.open(QIODevice::ReadOnly) || entry.readAll().count('\n') != 5 ||
        !autostartEnabled() || autostartProfile() != profile)
        std::abort();
    if (!setAutostart(false, program, profile).isEmpty() || autostartEnabled())
        std::abort();
}

// What the program may send to: https, or plain http to this computer only, with a host.
bool secureOrLoopback(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    const QString host = url.host();
    if (!url.isValid() || host.isEmpty())
        return false;
    return scheme == u"https" ||
           (scheme == u"http" && (host.compare(u"localhost", Qt::CaseInsensitive) == 0 ||
                                  QHostAddress(host).isLoopback()));
}

bool onServer(const QUrl &url, const QUrl &base)
{
    return secureOrLoopback(url) && HttpClient::allowedAddress(url) &&
           url.scheme() == base.scheme() && url.host() == base.host() &&
           url.port() == base.port() && url.userInfo().isEmpty() && !url.hasFragment();
}

// Each pair of the query arrives as it was given, none spilling into another.
bool carries(const QUrl &url, const ServerEndpoints::Query &query)
{
    if (query.isEmpty())
        return !url.hasQuery();
    const QList<QByteArray> items = url.query(QUrl::FullyEncoded).toUtf8().split('&');
    if (items.size() != query.size())
        return false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const auto &[key, value] = query.at(i);
        QByteArray item = items.at(i);
        if (!key.isEmpty()) {
            const qsizetype eq = item.indexOf('=');
            if (eq < 0 || QByteArray::fromPercentEncoding(item.left(eq)) != key.toUtf8())
                return false;
            item = item.mid(eq + 1);
        }
        if (QByteArray::fromPercentEncoding(item) != value.toUtf8())
            return false;
    }
    return true;
}

// The stand-in key store of one run, and the warnings of refused addresses kept quiet.
class ServerSettings
{
public:
    ServerSettings()
        : m_handler(
              qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {}))
    {
        ProgramKey::setDefaultFilePath(scratch().filePath(QStringLiteral("servers.json")));
    }
    ~ServerSettings()
    {
        ProgramKey::setDefaultFilePath(QString());
        qInstallMessageHandler(m_handler);
    }
    ServerSettings(const ServerSettings &) = delete;
    ServerSettings &operator=(const ServerSettings &) = delete;

private:
    QtMessageHandler m_handler;
};

void serverAddresses(const QByteArray &bytes)
{
    using Server = ServerEndpoints::Server;
    // A stored base address, then the texts the addresses carry.
    const QStringList parts = QString::fromUtf8(bytes).split(QChar(u'\0'));
    const QString stored = parts.constFirst();
    const std::optional<QUrl> checked = ServerEndpoints::checkedBase(stored);
    if (ServerEndpoints::refusalOf(stored).isEmpty() != checked.has_value())
        std::abort();
    // A base taken is a server and nothing more, and the client sends to it.
    if (checked &&
        (!onServer(*checked, *checked) || checked->path() != u"/" || checked->hasQuery()))
        std::abort();
    // The client lets nothing else out, however the text is read.
    for (const QUrl::ParsingMode mode : {QUrl::TolerantMode, QUrl::StrictMode}) {
        const QUrl url(stored, mode);
        if (HttpClient::allowedAddress(url) && !secureOrLoopback(url))
            std::abort();
    }

    // The store as a copy of the program left it, the base named for every server.
    QJsonArray values;
    for (const Server server : {Server::Main, Server::Product, Server::Forum})
        values.append(QJsonObject{{QStringLiteral("name"), ServerEndpoints::baseValueName(server)},
                                  {QStringLiteral("type"), QStringLiteral("string")},
                                  {QStringLiteral("value"), stored}});
    const ServerSettings settings;
    if (!writeFile(ProgramKey::defaultFilePath(),
                   QJsonDocument(QJsonObject{{QStringLiteral("values"), values}}).toJson()))
        return;
    const auto baseOf = [&](Server server) {
        return stored.trimmed().isEmpty()
                   ? ServerEndpoints::checkedBase(ServerEndpoints::defaultBase(server))
                   : checked;
    };
    ServerEndpoints::Query query;
    for (qsizetype i = 1; i + 1 < parts.size(); i += 2)
        query.append({parts.at(i), parts.at(i + 1)});
    if (parts.size() % 2 == 0)
        query.append({QString(), parts.constLast()});
    // An address lies on its server's base, at its path, carrying its query; each address
    // reads the store, so one endpoint a run.
    const QList<ServerEndpoints::Endpoint> endpoints = ServerEndpoints::all();
    const ServerEndpoints::Endpoint endpoint = endpoints.at(parts.size() % endpoints.size());
    const ServerEndpoints::Route route = ServerEndpoints::route(endpoint);
    const std::optional<QUrl> base = baseOf(route.server);
    const QUrl url = ServerEndpoints::url(endpoint, query);
    if (!base ? url.isValid()
              : !onServer(url, *base) || url.path() != u'/' + route.path || !carries(url, query))
        std::abort();
    // A download's key and profile are one segment of its folder, whatever they hold.
    const QString key = parts.value(1);
    const QString profile = parts.value(2);
    const struct {
        QUrl url;
        QByteArray folder;
        QString name;
    } downloads[] = {
        {ServerEndpoints::phoneSyncDownload(key, profile), "/sync/",
         key + u'_' + profile + QStringLiteral(".xml")},
        {ServerEndpoints::transferDownload(profile, key), "/users/",
         profile + key + QStringLiteral(".txt")},
    };
    const std::optional<QUrl> main = baseOf(Server::Main);
    for (const auto &download : downloads) {
        if (!main) {
            if (download.url.isValid())
                std::abort();
            continue;
        }
        const QByteArray path = download.url.path(QUrl::FullyEncoded).toUtf8();
        const QByteArray segment = path.mid(download.folder.size());
        if (!onServer(download.url, *main) || download.url.hasQuery() ||
            !path.startsWith(download.folder) || segment.contains('/') ||
            QByteArray::fromPercentEncoding(segment) != download.name.toUtf8())
            std::abort();
    }
}

void windowPlacement(const QByteArray &bytes)
{
    ByteReader in(bytes);
    // The screen's free area and the window's design place as the desktop gives them...
    const auto coordinate = [&in] { return static_cast<qint16>(in.next16()); };
    const auto extent = [&in] { return 1 + (in.next16() & 0x7fff); };
    const QRect screen(coordinate(), coordinate(), extent(), extent());
    const QRect design(coordinate(), coordinate(), extent(), extent());
    // ...and the values of the key store, each any whole number or absent.
    const quint8 present = in.next8();
    WindowPlacement::Stored stored;
    std::optional<int> *const values[] = {&stored.width, &stored.height, &stored.left, &stored.top};
    for (int i = 0; i < 4; ++i) {
        const auto value = static_cast<qint32>(in.next32());
        if (present & (1 << i))
            *values[i] = value;
    }
    const QRect placed = WindowPlacement::place(screen, design, stored);
    // The window lies on the screen, whatever the store held.
    if (placed.isEmpty() || !screen.contains(placed))
        std::abort();
    // A place that fits the screen is kept.
    const qint64 left = stored.left.value_or(design.left());
    const qint64 top = stored.top.value_or(design.top());
    const qint64 width = stored.width.value_or(design.width());
    const qint64 height = stored.height.value_or(design.height());
    const bool fits = width > 0 && height > 0 && left >= screen.left() && top >= screen.top() &&
                      left + width <= screen.left() + qint64(screen.width()) &&
                      top + height <= screen.top() + qint64(screen.height());
    if (fits && placed != QRect(int(left), int(top), int(width), int(height)))
        std::abort();
}

// A request line's value is 1 only when it says 1: a sign, leading zeros and blanks aside, and
// nothing read after a NUL, as in any C text.
bool saysOne(const QByteArray &text)
{
    const qsizetype nul = text.indexOf('\0');
    const QByteArray line = text.left(nul < 0 ? text.size() : nul).trimmed();
    qsizetype at = line.startsWith('+') ? 1 : 0;
    while (at + 1 < line.size() && line.at(at) == '0')
        ++at;
    return line.mid(at) == "1";
}

void takeOverLine(const QByteArray &bytes)
{
    // The request lines as the running copy reads them: only a 1 ends it.
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        const QByteArray line = bytes.mid(start, next - start);
        if (SingleInstance::requestValue(line) == 1 && !saysOne(line.trimmed()))
            std::abort();
        start = next;
    }
    // The answer as the newer copy reads it; a report arrives whole, whatever it holds.
    SingleInstance::reportOf(bytes);
    const QString report = QString::fromUtf8(bytes);
    if (SingleInstance::reportOf(SingleInstance::answerLine(report) + bytes) != report)
        std::abort();
}

void updaterScript(const QByteArray &bytes)
{
    const QString folder = scratch().filePath(QStringLiteral("updater"));
    const QString script = folder + QStringLiteral("/script.txt");
    const QString logPath = script + QStringLiteral(".log");
    QFile::remove(logPath);
    if (!writeFile(script, bytes))
        return;
    // Only a file scripts the boxes: not a folder, not an empty name.
    for (const QString &notAFile : {folder, QString()}) {
        const ScopedVariable variable("UPDATE_DORV_SCRIPT", QFile::encodeName(notAFile));
        if (UpdaterMessages::scriptFromEnvironment())
            std::abort();
    }
    std::unique_ptr<UpdaterMessages> messages;
    {
        const ScopedVariable variable("UPDATE_DORV_SCRIPT", QFile::encodeName(script));
        messages = UpdaterMessages::scriptFromEnvironment();
    }
    if (!messages)
        std::abort();
    // One answer a line, Cancel once they run out; a box's text on one line of the log, line
    // breaks and all.
    const QStringList answers = QString::fromUtf8(bytes).split(u'\n');
    QStringList texts = answers.mid(0, 32);
    texts.append(QString::fromUtf8(bytes));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const bool ok = answers.value(i).trimmed().compare(u"OK", Qt::CaseInsensitive) == 0;
        if (messages->show(UpdaterMessages::Kind::Question, texts.at(i)) != ok)
            std::abort();
    }
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly) || log.readAll().count('\n') != texts.size())
        std::abort();
}

void programEnder(const QByteArray &bytes)
{
    // The program file in a folder that its path may reach through a link, "." or "..".
    static const QString top = scratch().filePath(QStringLiteral("ender"));
    static const QString real = top + QStringLiteral("/real/dorv");
    static const bool made =
        QDir().mkpath(real) && QFile::link(real, top + QStringLiteral("/link"));
    if (!made)
        std::abort();
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    const QString name =
        usableFileName(lines.constFirst()) ? lines.constFirst() : QStringLiteral("dorv");
    const QString spellings[] = {
        real + u'/' + name,
        top + QStringLiteral("/link/") + name,
        real + QStringLiteral("/../dorv/./") + name,
        top + QStringLiteral("//link/../link/") + name,
    };
    const QString file = real + u'/' + name;
    if (!writeFile(file, QByteArray()))
        return;
    // The kernel names a process's file by its real path, marking a file removed since.
    const QString kernelPath = QFileInfo(file).canonicalFilePath();
    const QString removed = kernelPath + QStringLiteral(" (deleted)");
    const uint me = ::getuid();
    const qint64 pid = ::getpid() + 1;
    const QString other = QString::number(pid);
    const qsizetype spelling = lines.size() % std::size(spellings);
    const MainProgramEnder ender(spellings[spelling]);
    // A copy of the file is found however its path was spelled, also once the file was
    // replaced; never this process, never another user's.
    if (ender.copyOf({other, me, kernelPath, true}) != pid ||
        ender.copyOf({other, me, removed, false}) != pid ||
        ender.copyOf({QString::number(::getpid()), me, kernelPath, true}) ||
        ender.copyOf({other, me + 1, kernelPath, true}))
        std::abort();
    // No process of another file, and no entry that is not a process of this user.
    for (const QString &line : lines.mid(1, 16)) {
        for (const bool live : {true, false}) {
            if (ender.copyOf({other, me, line, live}) && line != (live ? kernelPath : removed))
                std::abort();
        }
        const std::optional<qint64> found = ender.copyOf({line, me, kernelPath, true});
        if (found && (*found <= 0 || *found == ::getpid()))
            std::abort();
    }
    // Nothing runs the file just made; a look through every process is slow, so once a spelling.
    static bool scanned[std::size(spellings)] = {};
    if (!std::exchange(scanned[spelling], true) && !ender.running().isEmpty())
        std::abort();
    QFile::remove(file);
}

// A folder as the training page lists it.
QStringList programFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.csv")}, QDir::Files,
                                  QDir::Name | QDir::IgnoreCase);
}

void trainingPrograms(const QByteArray &bytes)
{
    // The first line names the current program, as the key store keeps it; every other line
    // is a file of the profile's folder or of the built-in one.
    const QStringList lines = firstLines(bytes, 25);
    const QString top = scratch().filePath(QStringLiteral("training"));
    QDir(top).removeRecursively();
    const QString folders[] = {top + QStringLiteral("/own"), top + QStringLiteral("/built-in")};
    for (const QString &folder : folders)
        QDir().mkpath(folder);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (usableFileName(lines.at(i)))
            writeFile(folders[i % 2] + u'/' + lines.at(i), QByteArray());
    }
    const QStringList listings[] = {programFiles(folders[0]), programFiles(folders[1])};
    const QStringList names = TrainingFiles::programNames(listings[0], listings[1]);
    // Every program once, ignoring case, each a file of a folder, the profile's first.
    const auto named = [](const QStringList &files, const QString &name) {
        return std::any_of(files.begin(), files.end(),
                           [&name](const QString &file) { return file.chopped(4) == name; });
    };
    bool builtInMet = false;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        const bool own = named(listings[0], name);
        if (name.isEmpty() || (!own && !named(listings[1], name)) || (own && builtInMet) ||
            TrainingFiles::listedName(names.mid(0, i), name) != QString())
            std::abort();
        builtInMet = builtInMet || !own;
    }
    for (const QStringList &files : listings) {
        for (const QString &file : files) {
            if (file.size() > 4 && TrainingFiles::listedName(names, file.chopped(4)).isEmpty())
                std::abort();
        }
    }
    // The file of every program, and of the stored one, as the page finds it: the exact name
    // first, else one ignoring case, and always a file of its own folder.
    QStringList programs = names;
    programs.append(lines.constFirst());
    for (const QString &program : programs) {
        const QString fileName = safeFileName(program);
        if (fileName.isEmpty())
            continue;
        const QString wanted = fileName + QStringLiteral(".csv");
        for (int f = 0; f < 2; ++f) {
            const QString found = TrainingFiles::findFile(listings[f], wanted);
            const bool any = TrainingFiles::listedName(listings[f], wanted) != QString();
            if (found.isEmpty() ? any
                                : !listings[f].contains(found) ||
                                      found.compare(wanted, Qt::CaseInsensitive) != 0 ||
                                      (listings[f].contains(wanted) && found != wanted))
                std::abort();
            const QFileInfo info(folders[f] + u'/' + found);
            if (!found.isEmpty() && (!info.isFile() || info.absolutePath() != folders[f]))
                std::abort();
        }
    }
}

void readingsDays(const QByteArray &bytes)
{
    // One file name a line, as a hand or another program may leave them in the folder.
    const QString folder = scratch().filePath(QStringLiteral("med"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QStringList files;
    for (const QString &name : firstLines(bytes, 24)) {
        if (usableFileName(name) && writeFile(folder + u'/' + name, name.toUtf8()))
            files.append(name);
    }
    const QList<QDate> days = ReadingsHistory::days(folder);
    // Oldest first, each the day of a file "<day>.<month>.<year>.txt".
    const auto namesDay = [](const QString &file, const QDate &day) {
        if (!file.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
            return false;
        const QStringList parts = file.chopped(4).split(u'.');
        return parts.size() == 3 && parts.at(0).toInt() == day.day() &&
               parts.at(1).toInt() == day.month() && parts.at(2).toInt() == day.year();
    };
    if (days.size() > files.size())
        std::abort();
    for (qsizetype i = 0; i < days.size(); ++i) {
        const QDate &day = days.at(i);
        if (!day.isValid() || (i > 0 && days.at(i - 1) > day) ||
            std::none_of(files.begin(), files.end(),
                         [&](const QString &file) { return namesDay(file, day); }))
            std::abort();
    }
    // Every file named as the program names day files is a day.
    for (const QString &file : files) {
        if (!file.endsWith(QStringLiteral(".txt")))
            continue;
        const QDate day = QDate::fromString(file.chopped(4), QStringLiteral("dd.MM.yyyy"));
        if (day.isValid() &&
            file == day.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".txt") &&
            !days.contains(day))
            std::abort();
    }
}

void mixerTotals(const QByteArray &bytes)
{
    const QStringList text = lines(bytes);
    StringGrid sg(MixerColumn::Count);
    RecipeFile::fill(sg, RecipeFile::read(text));
    // The weight change as the dish's product may keep it, and the recipe's own lines as the
    // price list, so that every ingredient has a price.
    const int change = parseInteger(getparam(text.value(0), 7)).value_or(0);
    const MixerDish::Totals t = MixerDish::totals(sg, change, text);
    // Whatever the recipe holds, the dish shows numbers.
    const auto number = [](const QString &shown) {
        return !shown.contains(QStringLiteral("inf")) && !shown.contains(QStringLiteral("nan"));
    };
    if (!std::isfinite(t.rawWeight) || !std::isfinite(t.finalWeight) || !std::isfinite(t.cost))
        std::abort();
    QStringList shown = {t.protein, t.fat, t.carbs, t.kcal, t.finalText, t.costText};
    for (int c = MixerColumn::Grams; c <= MixerColumn::Kcal; ++c)
        shown.append(sg.cell(c, sg.RowCount() - 1));
    // The portions, as the portion count splits the dish.
    for (int count = 1; count <= 10; ++count) {
        const std::optional<MixerDish::Portion> p =
            MixerDish::portion(floatToStrN(1, t.finalWeight / count),
                               {t.protein, t.fat, t.carbs, t.kcal}, t.cost, t.finalWeight, 12);
        if (p)
            shown << p->protein << p->fat << p->carbs << p->kcal << p->breadUnits << p->costText;
    }
    if (!std::all_of(shown.begin(), shown.end(), number))
        std::abort();
}

} // namespace

const QList<FuzzTarget> &fuzzTargets()

{
    static const QList<FuzzTarget> targets = {
        {"day_file", dayFile},
        {"readings_day_file", readingsDayFile},
        {"training_day_file", trainingDayFile},
        {"meal_csv", mealCsv},
        {"training_program", trainingProgram},
        {"settings_ini", settingsIni},
        {"colwidths_ini", colWidthsIni},
        {"userbase_csv", userBase},
        {"redact_csv", baseEdits},
        {"name_list", nameList},
        {"chered_ini", weekdayNorms},
        {"prices_ini", prices},
        {"portions_csv", portions},
        {"recipe_txt", recipe},
        {"meal_template", mealTemplate},
        {"activity_template", activityTemplate},
        {"times_ini", mealTimes},
        {"zamer_ini", measurements},
        {"memo_ini", reminders},
        {"userburn_csv", userActivities},
        {"userex2_csv", userExercises},
        {"usermed_csv", userMedicines},
        {"packed_base", packedBase},
        {"sync_xml", syncXml},
        {"update_check", updateCheck},
        {"server_replies", serverReplies},
        {"product_search", productSearch},
        {"anketa_ini", anketaIni},
        {"photo_list", photoList},
        {"profile_transfer", profileTransfer},
        {"password_hash", passwordHash},
        {"password_scramble", passwordScramble},
        {"protected_text", protectedText},
        {"program_key", programKey},
        {"code_signature", codeSignature},
        {"version_marker", versionMarker},
        {"news_link", newsLink},
        {"sync_xml_files", syncXmlFiles},
        {"autostart_entry", autostartEntry},
        {"server_addresses", serverAddresses},
        {"window_placement", windowPlacement},
        {"take_over_line", takeOverLine},
        {"updater_script", updaterScript},
        {"program_ender", programEnder},
        {"training_programs", trainingPrograms},
        {"readings_days", readingsDays},
        {"mixer_totals", mixerTotals},
    };
    return targets;
}

const FuzzTarget *fuzzTarget(QStringView name)
{
    for (const FuzzTarget &target : fuzzTargets()) {
        if (name == QLatin1StringView(target.name))
            return &target;
    }
    return nullptr;
}
