#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>

/**
 * The options and running values of the open profile, one object for the whole program: the
 * settings dialog's controls are bound to it, the recalculations read it, and "settings.ini"
 * is written from it and read back into it. Members named after a control hold that control's
 * state; the defaults are the state when no settings file was read.
 */
struct ProfileSettings {
    // Page "Общие" of the settings dialog.
    bool tray1 = false;                            // minimise to the tray
    bool n33 = false;                              // skins off
    bool sCheckBox1 = true;                        // extended borders off
    QString breadUnitGrams = QStringLiteral("12"); // sComboBox2, "1 ХЕ равна (грамм)"
    bool sCheckBox6 = true;                        // energy factors rounded to 4/9/4
    bool sCheckBox8 = false;                       // tabs at the top
    bool sCheckBox10 = true;                       // no animation
    bool sCheckBox11 = false;                      // hints off
    bool N15 = false;                              // search history list
    bool sCheckBox17 = false; // two copies may run; kept in the program key, not in settings.ini
    QString melody = QStringLiteral("data\\eat.mp3"); // sEdit1
    bool sCheckBox20 = false;                         // tabs without captions
    bool sCheckBox21 = true;                          // tell about new versions at log-in
    int exportEncoding = 0; // settingsCodePageBox: 0 system code page, 1 UTF-8
    int readCodePage = 0;   // settingsCodePageUse: 0 Windows-1251, 1 system code page

    // Page "Приемы пищи".
    QString mealGap = QStringLiteral("60"); // sComboBox25
    bool D3 = false;                        // meal comments off
    bool n28 = false;                       // bread units off
    bool n29 = true;                        // glycaemic index off
    bool sCheckBox2 = false;                // meals sorted early to late
    bool sCheckBox3 = false;                // time shown on every product
    bool sCheckBox5 = false;                // general food base not used
    bool sCheckBox7 = true;                 // glycaemic load off
    bool sCheckBox12 = false;               // grams chosen in a combo
    bool sCheckBox13 = false;               // templates loaded at the chosen time
    bool sCheckBox14 = false;               // portions and measures
    bool sCheckBox16 = false;               // motivating stars off
    bool sCheckBox18 = false;               // three extra fields
    bool sCheckBox19 = false;               // product reminders off
    bool sCheckBox22 = false;               // gauges at the bottom
    bool sCheckBox23 = false;               // shared template folder
    bool sCheckBox15 = true;                // meals split by subtotals
    bool animalfats = false;                // animal fat and protein column

    // Other pages.
    bool C2 = false;         // burner: only activities used before
    bool sCheckBox4 = false; // readings: time shown on every reading
    bool sCheckBox9 = false; // training: exercise comments off
    bool base_ru = true;
    bool base_usda = false;
    QString extraColumnName;  // sEdit2
    bool sCheckBox24 = false; // extra column in the bases and meals

    // Colours as colour texts ("clLime" or "$00AAAAFF"): the gauges and the meal grid's marks.
    QString proteinGaugeColor = QStringLiteral("clLime");
    QString fatGaugeColor = QStringLiteral("clYellow");
    QString carbsGaugeColor = QStringLiteral("$00AAAAFF");
    QString kcalGaugeColor = QStringLiteral("clAqua");
    QString giLowColor = QStringLiteral("clLime");      // sColorSelect5, "ГИ < 30"
    QString giMiddleColor = QStringLiteral("clYellow"); // sColorSelect6, "ГИ < 60"
    QString giHighColor = QStringLiteral("$00AAAAFF");  // sColorSelect7, "ГИ > 60"
    QString dayTotalColor = QStringLiteral("clYellow"); // sColorSelect8, "Итого за день"

    /** Energy per gram of protein, fat and carbohydrate, as the rounding option says. */
    double kcalPerGramProtein() const { return sCheckBox6 ? 4.0 : 4.1; }
    double kcalPerGramFat() const { return sCheckBox6 ? 9.0 : 9.3; }
    double kcalPerGramCarb() const { return sCheckBox6 ? 4.0 : 4.1; }

    /** Grams of carbohydrate per bread unit; 12 when the text is not a number above 0. */
    double breadUnitSize() const;
    /** Minutes between two meals; 60 when the text is not a whole number above 0. */
    int mealGapMinutes() const;

    // ---- Profile values outside the settings dialog -------------------------------------------
    // The profile tab, the other forms' options and the running values kept in "settings.ini".
    // The norms themselves (kcalNorm, customNorms ...) are in AppState.
    QString userName; // sEdit4
    int sexIndex = 0; // sComboBox1: 0 "Мужчина", 1 "Женщина"
    QString height;   // rost
    QString weight;   // ves
    QString kcalLimit = QStringLiteral("1500"); // sEdit3
    int mainTab = 0;                            // sPageControl1
    QString skin;                               // sComboBox2
    QString age;                                // sEdit2
    QString waterLimit;                         // waterLimitEdit
    int goal = 0;          // 0 lose (sRadioButton1), 1 keep (sRadioButton2), 2 gain (sRadioButton3)
    int activityLevel = 0; // sComboBox4
    QString ratioProteinPart = QStringLiteral("20"); // TForm7.sEdit1
    QString ratioFatPart = QStringLiteral("30");     // TForm7.sEdit2
    QString ratioCarbsPart = QStringLiteral("50");   // TForm7.sEdit3
    QString goalWeight;                              // sEdit10
    // sComboBox13 .. sComboBox24 (without 18), sComboBox18, sComboBox26 .. sComboBox29.
    std::array<QString, 16> measureNames = {QStringLiteral("Талия"),
                                            QStringLiteral("Грудь"),
                                            QStringLiteral("Живот"),
                                            QStringLiteral("Шея"),
                                            QStringLiteral("Ягодицы"),
                                            QStringLiteral("Плечи"),
                                            QStringLiteral("П. бицепс"),
                                            QStringLiteral("Л. бицепс"),
                                            QStringLiteral("П. бедро"),
                                            QStringLiteral("Л. бедро"),
                                            QStringLiteral("П. голень"),
                                            QStringLiteral("Л. голень"),
                                            QStringLiteral("% жира"),
                                            QStringLiteral("Мой вес"),
                                            QString(),
                                            QString()};
    QString statDays = QStringLiteral("30"); // sComboBox3
    QString waist;                           // tal1
    QString neck;                            // she1
    QString hip = QStringLiteral("0");       // bed1
    QString pcSyncKey;           // TForm18.sMaskEdit2; plain only in memory, sealed in the file
    bool form7CheckBox1 = false; // TForm7.sCheckBox1
    bool statShowOnlyMainInfo = false;
    QString password;              // scrambled as stored; checked by the start dialog
    bool chartSeries0Shown = true; // Chart2 series 0
    bool chartSeries1Shown = true; // series 1, and series 9 with it
    bool chartSeries2Shown = false;
    QString waterGlass1 = QStringLiteral("200"); // TForm5.st1 .. st4
    QString waterGlass2 = QStringLiteral("100");
    QString waterGlass3 = QStringLiteral("50");
    QString waterGlass4;
    QString lastMealTime;                            // a time in the long time format
    bool autoKcalLimit = false;                      // TForm1.sCheckBox6
    bool autoWaterNorm = false;                      // TForm1.sCheckBox7
    QString partialUploadDays = QStringLiteral("3"); // TForm18.sSpinEdit1
    QString lastSyncStamp;
    bool form18CheckBox3 = false; // TForm18.sCheckBox3
    bool form1CheckBox4 = true;   // TForm1.sCheckBox4
    QString hiddenInfoTopics;

    // Column widths (-1 hides a column) as last read or taken from the live grids; a grid that
    // exists is the truth, the list stands in for one that does not exist yet.
    QList<int> statWidths = {64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, 64, -1, 64, 64};
    QList<int> mealWidths = {51, 264, 47, 50, 46, 58, 53, 0,  37, 0,
                             23, 85,  -1, 26, -1, -1, -1, -1, -1, -1};
    QList<int> poiskWidths = {64, 64, 64, 64, 64, -1, -1};
    QList<int> poisk2Widths = {64, 64, 64, 64, 64, 64, 64};
    QList<int> activityWidths = {64, 64, 64, 64, 64, -1, -1};
    QList<int> trentableWidths = {70, 64, 64, 64, 64, 64, 64, 105, 154};
    QList<int> userBaseWidths = {260, 55, 55, 70, 55, 40, 20, -1, -1, -1, -1, -1, 120, -1};
    int poiskWidth = 500; // pixels
    // The columns, by grid name, whose width the last reading of the files gave.
    QHash<QString, QSet<int>> storedWidthColumns;
};
