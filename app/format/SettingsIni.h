#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct AppState;
struct ProfileSettings;
class ProtectedText;
class StringGrid;

/**
 * The profile's settings files: "settings.ini", 98 lines keyed by their number, and
 * "ColWidths2.ini", 6 lines of column widths. Written from the global state and read back into
 * it line by line in a fixed order, each line by its own rule; the handlers the reading runs
 * between lines are the caller's.
 */
class SettingsIni
{
public:
    static constexpr int lineCount = 98;
    static constexpr int colWidthsLineCount = 6;

    /** What the reading runs between lines; each sees the values read before it. */
    enum class Handler {
        None,
        SexChanged,                // the sex list sComboBox1 (line 1)
        KcalLimitChanged,          // the kcal limit sEdit3 (lines 4 and 17, a short file)
        D3Click,                   // the meal comments option (line 29)
        MeasureNamesChanged,       // the 16 measurement name lists
        ProfileCalculation,        // sButton1, the body calculation
        SkinChanged,               // the skin list sComboBox2
        StatShowOnlyMainInfoClick, // line 50
        ExtraFieldsClick,          // TForm21.sCheckBox18 (line 70)
        ProductRemindersClick,     // TForm21.sCheckBox19 (line 71)
    };

    /** One step of the reading: a line, then maybe a handler; or a handler alone (line -1). */
    struct Step {
        int line = -1;
        Handler then = Handler::None;
        bool thenOnlyWhenNotEmpty = false;
    };

    /** The order in which a file of at least 6 lines is read. */
    static const QList<Step> &readOrder();

    struct ReadContext {
        /** "Сброс ширины столбцов": no width of lines 33 and 34 is applied. */
        bool resetColumnWidths = false;
        /** Opens the sealed sync key; without it a sealed key reads as empty. */
        const ProtectedText *secrets = nullptr;
        /** Runs a handler of the reading order. */
        std::function<void(Handler)> runHandler;
    };

    /**
     * Reads "settings.ini" into state in the reading order. A line the file lacks changes
     * nothing; a file of fewer than 6 lines only runs the kcal limit's handler. Returns what went
     * wrong without stopping the reading (a sealed sync key that could not be opened).
     */
    static QStringList read(const QStringList &lines, AppState &state, const ReadContext &context);
    /**
     * True when the next write would drop lines that hold something: a file of 1 to 5 lines is
     * read as nothing, and lines past the 98 are not read.
     */
    static bool losesLines(const QStringList &lines);

    /**
     * The 98 lines of "settings.ini"; no line holds a line break. The sync key is sealed by
     * secrets (left empty without them, never written plain); error tells when sealing failed.
     */
    static QStringList write(const AppState &state, ProtectedText *secrets,
                             QString *error = nullptr);

    /** Reads "ColWidths2.ini" (as far as it goes) into the width lists. */
    static void readColWidths(const QStringList &lines, ProfileSettings &settings);
    static QStringList writeColWidths(const ProfileSettings &settings);

    /**
     * The lines of "photo/list.txt" from the photo grid: file name ";" comment ";" for every row
     * with a file name (column 2); none when row 1 has no file name, and the file is deleted.
     */
    static QStringList photoList(const StringGrid &photos);
};
