#pragma once
// Writes a synthetic question bank of N questions, with every question type
// in realistic proportions and all its per-type rows, into a new database
// built from the delivered schema and fixed rows.

#include <string>

// Raised whenever the generator writes other rows, so that banks made by an
// earlier revision are made again.
inline constexpr int kSyntheticBankRevision = 1;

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
