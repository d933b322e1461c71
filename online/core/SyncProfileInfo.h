#pragma once

#include <QString>

/**
 * The profile values the sync document carries, as the controls hold them: texts as typed
 * (decimal comma), list indexes (-1: no choice) and box states.
 */
struct SyncProfileInfo {
    QString userName;    // sEdit4
    int sexIndex = -1;   // sComboBox1: 0 "Мужчина", 1 "Женщина"
    QString age;         // sEdit2
    QString height;      // rost
    QString weight;      // ves
    int activity = -1;   // sComboBox4, 0 .. 5
    QString goalWeight;  // sEdit10
    int goal = -1;       // 0 lose (sRadioButton1), 1 keep (sRadioButton2), 2 gain (sRadioButton3)
    QString waist;       // tal1
    QString neck;        // she1
    QString hip;         // bed1
    QString proteins;    // sEdit27
    QString fats;        // sEdit28
    QString carbs;       // sEdit29
    QString kcalLimit;   // sEdit3
    QString waterNorm;   // waterLimitEdit
    QString proteinPart; // TForm7.sEdit1
    QString fatPart;     // TForm7.sEdit2
    QString carbsPart;   // TForm7.sEdit3
    bool customNorms = false;
    bool splitMeals = false;    // TForm21.sCheckBox15
    QString mealsGap;           // TForm21.sComboBox25
    bool autoKcalLimit = false; // TForm1.sCheckBox6
    bool autoWaterNorm = false; // TForm1.sCheckBox7
};
