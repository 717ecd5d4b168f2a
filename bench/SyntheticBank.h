#pragma once
// Writes a synthetic question bank of N questions, with every question type
// in realistic proportions and all its per-type rows, into a new database
// built from the delivered schema and fixed rows.

#include <string>

// Raised whenever the generator writes other rows, so that banks made by an
// earlier revision are made again.
inline constexpr int kSyntheticBankRevision = 1;
// The same for the long-text bank.
inline constexpr int kLongTextBankRevision = 2;

struct SyntheticBankOptions {
    int questions = 1000;
    int categories = 10;
    unsigned seed = 1;
};

// Creates `path` (replacing it) from the schema and fixed-row scripts in
// `sqlDir` (db/schema.sql, db/fixed.sql) and fills the bank. Returns an empty
// string on success, or the error.
std::string makeSyntheticBank(const std::string& path, const std::string& sqlDir,
                              const SyntheticBankOptions& options);

// The type code of synthetic question `qid` (1-based): the same every time.
const char* syntheticQuestionType(int qid);

// The type codes of the long-text bank, one question each, QId 1 upwards in
// this order: every type code the exam window shows.
inline constexpr const char* kLongTextTypes[] = {"S",  "M",  "DT", "DT1", "DT2", "F1",
                                                 "F2", "HS", "TW", "TL",  "SML", "SIM"};

// Creates `path` like makeSyntheticBank, with one question of each type of
// kLongTextTypes in which every text a candidate can be shown (question,
// explanation, options, items and targets, slot and box answers, node names,
// scenario, sub-questions, task, expected commands) is `chars` characters
// long: words and spaces on one line; the texts with blanks have a first
// line with a blank, and one more blank at their very end.
std::string makeLongTextBank(const std::string& path, const std::string& sqlDir, int chars);
