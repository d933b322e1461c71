#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

/**
 * The profile-transfer file: a whole profile packed into one text file, line 0 naming the date
 * and the profile, then one block per file, a header line followed by the file's lines.
 */
namespace ProfileTransfer {

/**
 * The lines of the transfer file of profile (its folder dataRoot + profile, as spelled on
 * disk): "*.txt" then "*.ini" of the folder as "[FILE=…]", "training2/" days and programs as
 * "[TRN2TXT=…]" and "[TRN2CSV=…]", meal templates as "[TEMPCSV=…]", then the user's product
 * and exercise bases of dataRoot as "[DATA=…]". Files in name order ignoring case, extensions
 * matched ignoring case. Empty, with error set, when a file cannot be read.
 */
QStringList lines(const QString &dataRoot, const QString &profile, const QDate &today,
                  int codePageMode, QString *error);

/** Writes the transfer file to path; returns the error text, empty on success. */
QString write(const QString &path, const QString &dataRoot, const QString &profile,
              const QDate &today, int codePageMode);

/** What a block carries, and so where it goes back to. */
enum class BlockKind {
    File,            // "[FILE=": a ".txt" or ".ini" of the profile folder
    TrainingDay,     // "[TRN2TXT=": a ".txt" of "training2/"
    TrainingProgram, // "[TRN2CSV=": a ".csv" of "training2/"
    Template,        // "[TEMPCSV=": a ".csv" of "template/"
    Data,            // "[DATA=": "userbase.csv" or "userex2.csv" of the data folder
};

struct Block {
    BlockKind kind = BlockKind::File;
    QString name; // a bare file name that fits the kind
    QStringList lines;
};

/** A transfer file read back. */
struct Contents {
    /** Line 0 is a date line naming a valid profile; nothing else may be used otherwise. */
    bool valid = false;
    /** The text between "[DATE=" and the final "]". */
    QString dateText;
    /** What follows the first ":" and one blank, trimmed. */
    QString profile;
    /** The blocks whose name fits their kind, in file order. */
    QList<Block> blocks;
    /** Blocks left out for their name (a path, another extension, another data file). */
    int skippedBlocks = 0;
};

/**
 * Reads the lines of a transfer file. A line that begins with a block marker and ends in "]"
 * starts a block; lines before the first block are dropped. A block whose name is not a bare
 * safe name with its kind's extension is skipped with its lines.
 */
Contents parse(const QStringList &lines);
/** The same for a file's bytes, decoded as the tolerant loader decodes them. */
Contents parse(const QByteArray &bytes, int codePageMode = 0);

/** The question before anything is written: "[ Дата: " + the date text + " ]  Синхронизировать?".
 */
QString question(const Contents &contents);

/** Where the blocks go; every folder ends in "/". */
struct Targets {
    QString dataRoot;    // "[DATA=" blocks
    QString profileDir;  // "[FILE=" blocks, and "training2/" below it
    QString templateDir; // "template/" below it
};

struct Outcome {
    int written = 0;
    bool userBaseWritten = false;
    /** The first write that failed, empty when every block was written; none is tried after it. */
    QString error;
};

/** The file a block replaces: one of the same name ignoring letter case when there is one. */
QString targetPath(const Block &block, const Targets &targets);

/**
 * Writes every block whole over its target (the program's text format); "training2/" and
 * "template/" are made only for a block that goes there.
 */
Outcome writeBlocks(const Contents &contents, const Targets &targets);

} // namespace ProfileTransfer
