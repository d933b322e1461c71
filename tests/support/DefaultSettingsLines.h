/*
 * Builds the settings of an untouched profile as a list of strings in which position is the only
 * key: an entry's index is its zero-based line number, and the number in the comment beside it
 * repeats that index. The values are literals that take nothing from the program's own code, so a
 * default changed there does not change here by itself, and a comparison between the two shows the
 * difference. Each call returns a list of its own, so a caller can replace single entries by index
 * without touching what the next caller gets.
 */
#pragma once

#include <QString>
#include <QStringList>

// The 98 lines of "settings.ini" for a profile nobody has changed, written out by hand from
// the file's layout and the design values.
inline QStringList defaultSettingsLines()
{
    // Keep one entry per line of the file, the empty ones too: dropping or adding one in the
    // middle moves every later value to a wrong index. QString() stands for a blank line and
    // compares equal to an empty string read from a file. Entry 31 is one string, since the
    // compiler joins its two adjacent literals; it ends in ";;;", which closes the fourteenth name
    // and adds two empty fields, sixteen in all. Entry 34 also has sixteen fields, entry 33 only
    // fourteen. The doubled backslash in entry 69 is a single one in the value.
    return {
        QString(),              // 0 name
        QStringLiteral("0"),    // 1 sex
        QString(),              // 2 height
        QString(),              // 3 weight
        QStringLiteral("1500"), // 4 kcal limit
        QStringLiteral("0"),    // 5 tab
        QString(),              // 6 skin
        QString(),              // 7 age
        QStringLiteral("0"),    // 8 tray1
        QStringLiteral("0"),    // 9
        QStringLiteral("0"),    // 10
        QStringLiteral("0"),    // 11 N15
        QString(),              // 12
        QStringLiteral("0"),    // 13 C2
        QString(),              // 14 water norm
        QStringLiteral("0"),    // 15 goal
        QStringLiteral("0"),    // 16 activity
        QStringLiteral("0"),    // 17 custom norms
        QStringLiteral("0"),    // 18 protein
        QStringLiteral("0"),    // 19 fat
        QStringLiteral("0"),    // 20 carbohydrates
        QStringLiteral("0"),    // 21
        QStringLiteral("20"),   // 22
        QStringLiteral("30"),   // 23
        QStringLiteral("50"),   // 24
        QStringLiteral("0"),    // 25 n28
        QStringLiteral("1"),    // 26 n29
        QString(),              // 27 goal weight
        QStringLiteral("0"),    // 28 sCheckBox2
        QStringLiteral("0"),    // 29 D3
        QStringLiteral("0"),    // 30 n33
        QStringLiteral("Талия;Грудь;Живот;Шея;Ягодицы;Плечи;П. бицепс;Л. бицепс;П. бедро;"
                       "Л. бедро;П. голень;Л. голень;% жира;Мой вес;;;"),  // 31
        QStringLiteral("1"),                                               // 32 sCheckBox1
        QStringLiteral("64;64;64;64;64;64;64;64;64;64;64;64;-1;64;"),      // 33
        QStringLiteral("51;264;47;50;46;58;53;0;37;0;23;85;-1;-1;-1;26;"), // 34
        QStringLiteral("30"),                                              // 35
        QStringLiteral("0"),                                               // 36 sCheckBox3
        QStringLiteral("1"),                                               // 37 sCheckBox15
        QString(),                                                         // 38 waist
        QString(),                                                         // 39 neck
        QStringLiteral("0"),                                               // 40 hip
        QString(),                                                         // 41 sync key
        QStringLiteral("0"),                                               // 42
        QStringLiteral("0"),                                               // 43 sCheckBox4
        QStringLiteral("12"),                                              // 44 bread unit
        QStringLiteral("0"),                                               // 45 sCheckBox5
        QStringLiteral("60"),                                              // 46 meals gap
        QStringLiteral("1"),                                               // 47 sCheckBox6
        QStringLiteral("1"),                                               // 48 sCheckBox7
        QStringLiteral("0"),                                               // 49 TForm7.sCheckBox1
        QStringLiteral("0"),                                               // 50 main info only
        QStringLiteral("0"),                                               // 51 sCheckBox8
        QStringLiteral("0"),                                               // 52 sCheckBox9
        QStringLiteral("1"),                                               // 53 sCheckBox10
        QStringLiteral("0"),                                               // 54 sCheckBox11
        QStringLiteral("0"),                                               // 55 sCheckBox12
        QStringLiteral("0"),                                               // 56 sCheckBox13
        QString(),                                                         // 57 password
        QStringLiteral("0"),                                               // 58 sCheckBox14
        QStringLiteral("1"),                                               // 59 series 0
        QStringLiteral("1"),                                               // 60 series 1
        QStringLiteral("0"),                                               // 61 series 2
        QStringLiteral("0"),                                               // 62
        QStringLiteral("0"),                                               // 63 sCheckBox16
        QStringLiteral("200"),                                             // 64 glasses
        QStringLiteral("100"),                                             // 65
        QStringLiteral("50"),                                              // 66
        QString(),                                                         // 67
        QString(),                                                         // 68 last meal
        QStringLiteral("data\\eat.mp3"),                                   // 69 melody
        QStringLiteral("0"),                                               // 70 sCheckBox18
        QStringLiteral("0"),                                               // 71 sCheckBox19
        QStringLiteral("0"),                                               // 72 sCheckBox20
        QStringLiteral("clLime"),                                          // 73 protein gauge
        QStringLiteral("clYellow"),                                        // 74 fat gauge
        QStringLiteral("$00AAAAFF"),                                       // 75 carbs gauge
        QStringLiteral("clAqua"),                                          // 76 kcal gauge
        QStringLiteral("0"),                                               // 77 sCheckBox22
        QStringLiteral("clLime"),                                          // 78 sColorSelect5
        QStringLiteral("clYellow"),                                        // 79 sColorSelect6
        QStringLiteral("$00AAAAFF"),                                       // 80 sColorSelect7
        QStringLiteral("clYellow"),                                        // 81 sColorSelect8
        QStringLiteral("1"),                                               // 82 sCheckBox21
        QStringLiteral("0"),                                               // 83 auto kcal
        QStringLiteral("0"),                                               // 84 auto water
        QStringLiteral("0"),                                               // 85 sCheckBox23
        QStringLiteral("3"),                                               // 86 upload days
        QString(),                                                         // 87 last sync
        QStringLiteral("0"),                                               // 88 TForm18.sCheckBox3
        QStringLiteral("0"),                                               // 89 animalfats
        QStringLiteral("1"),                                               // 90 base_ru
        QStringLiteral("0"),                                               // 91 base_usda
        QStringLiteral("0"),                                               // 92 sCheckBox24
        QString(),                                                         // 93 extra column
        QStringLiteral("1"),                                               // 94 TForm1.sCheckBox4
        QStringLiteral("0"),                                               // 95 export encoding
        QStringLiteral("0"),                                               // 96 read code page
        QString(),                                                         // 97 hidden topics
    };
}
