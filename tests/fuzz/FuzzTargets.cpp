#include "tests/fuzz/FuzzTargets.h"

#include "app/core/AppState.h"
#include "app/core/Codec1251.h"
#include "app/core/Fields.h"
#include "app/core/GridHelpers.h"
#include "app/core/PasswordScramble.h"
#include "app/core/StringGrid.h"
#include "app/core/TextFile.h"
#include "app/core/VersionMarker.h"
#include "app/format/AnketaFile.h"
#include "app/format/DayFile.h"
#include "app/format/SettingsIni.h"
#include "app/format/UnpackBase.h"
#include "app/platform/PasswordHash.h"
#include "app/platform/ProgramKey.h"
#include "app/platform/ProtectedText.h"
#include "app/platform/ServerEndpoints.h"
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
#include "updater/core/CodeSignature.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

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
    inputs.reply = ServerReplies::updateCheck(ServerReplies::text(bytes));
    inputs.ownVersion = QStringLiteral("4.60.0.0");
    inputs.today = QDate(2024, 3, 7);
    UpdateCheck::decide(inputs);
    UpdateCheck::versionNumber(inputs.reply.newestVersion);
}

void serverReplies(const QByteArray &bytes)
{
    const QString reply = ServerReplies::text(bytes);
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
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            return;
    }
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
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            return;
    }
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
