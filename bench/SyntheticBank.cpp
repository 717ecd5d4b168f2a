#include "SyntheticBank.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Out of every 40 questions: 16 single answer, 7 multiple answer, two each of
// "DT", "DT2", "F1", "HS", "TW" and "D", and one each of "DT1", "F2", "TL",
// "SML" and "SIM".
constexpr std::array<const char*, 40> kMix = {
    "S", "S", "M", "S", "DT", "S", "M", "F1", "S", "HS", "S", "M", "TL", "S", "DT2", "S", "M", "TW", "S", "SML",
    "S", "M", "D", "S", "DT1", "S", "M", "F2", "S", "SIM", "S", "M", "DT", "S", "F1", "S", "HS", "D", "TW", "DT2"};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class Writer {
public:
    explicit Writer(sqlite3* db) : m_db(db) {}
    ~Writer() {
        for (auto* s : m_statements) sqlite3_finalize(s);
    }

    // A prepared INSERT with `n` placeholders.
    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            m_error = sqlite3_errmsg(m_db);
            return nullptr;
        }
        m_statements.push_back(s);
        return s;
    }

    template <class... Args>
    void row(sqlite3_stmt* s, Args... args) {
        int i = 1;
        (bind(s, i++, args), ...);
        if (sqlite3_step(s) != SQLITE_DONE && m_error.empty()) m_error = sqlite3_errmsg(m_db);
        sqlite3_reset(s);
    }

    sqlite3* db() const { return m_db; }
    const std::string& error() const { return m_error; }

private:
    static void bind(sqlite3_stmt* s, int i, int v) { sqlite3_bind_int(s, i, v); }
    static void bind(sqlite3_stmt* s, int i, const std::string& v) {
        sqlite3_bind_text(s, i, v.c_str(), int(v.size()), SQLITE_TRANSIENT);
    }
    static void bind(sqlite3_stmt* s, int i, const char* v) { sqlite3_bind_text(s, i, v, -1, SQLITE_TRANSIENT); }

    sqlite3* m_db;
    std::vector<sqlite3_stmt*> m_statements;
    std::string m_error;
};

// Creates `path` (replacing it) from the schema and fixed rows; an empty
// string, or the error with nothing left behind.
std::string createFromSchema(const std::string& path, const std::string& sqlDir, sqlite3** db) {
    std::remove(path.c_str());
    if (sqlite3_open(path.c_str(), db) != SQLITE_OK) return "cannot create " + path;
    char* err = nullptr;
    const std::string schema = readFile(sqlDir + "/schema.sql") + readFile(sqlDir + "/fixed.sql");
    std::string why = schema.empty() ? "no schema in " + sqlDir : std::string();
    if (why.empty() && sqlite3_exec(*db, schema.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        why = err ? err : "schema failed";
        sqlite3_free(err);
    }
    if (!why.empty()) {
        sqlite3_close(*db);
        *db = nullptr;
        std::remove(path.c_str());
    }
    return why;
}

// `chars` characters of words and spaces after `start`, ending in `end`:
// one line, the hardest to wrap and to measure.
std::string longText(int chars, const std::string& start, const std::string& end = {}) {
    static const char* const words[] = {"router", "switch", "interface", "address", "subnet",
                                        "route",  "frame",  "packet",    "VLAN",    "trunk"};
    std::string out = start;
    for (size_t k = 0; out.size() + end.size() < size_t(chars); ++k) out += std::string(words[k % 10]) + ' ';
    out.resize(size_t(chars) - std::min(end.size(), size_t(chars)));
    return out + end;
}

// The texts of one question. The synthetic bank writes each text's short
// form; the long-text bank writes in its place a text of `chars` characters
// that opens with the text's label.
class QuestionTexts {
public:
    static QuestionTexts shortForms(int qid) { return QuestionTexts(qid, std::nullopt); }
    static QuestionTexts ofLength(int qid, int chars) { return QuestionTexts(qid, chars); }

    bool isLong() const { return m_chars.has_value(); }
    // The question's number, as its texts spell it.
    const std::string& n() const { return m_n; }

    // `shortForm`, or the long text opening with "<label> of question <n>: ".
    std::string operator()(const std::string& shortForm, const std::string& label) const {
        return framed(shortForm, label + " of question " + m_n + ": ");
    }
    // `shortForm`, or the long text opening with `start` and ending in `end`.
    std::string framed(const std::string& shortForm, const std::string& start, const std::string& end = {}) const {
        return m_chars ? longText(*m_chars, start, end) : shortForm;
    }

private:
    QuestionTexts(int qid, std::optional<int> chars) : m_n(std::to_string(qid)), m_chars(chars) {}

    std::string m_n;
    std::optional<int> m_chars;
};

// What a question's rows hold besides their texts: drawn at random in the
// synthetic bank, the same for every question of the long-text bank.
struct QuestionTraits {
    const char* level = "B";
    int category = 1;
    bool exhibit = true;    // "exhibit.png", else "NA"
    bool explained = true;  // an explanation, else "NA"
    int correct = 1;        // the correct option of "S"; of "M", the first of the two
};

// The prepared INSERT of every table a question's rows go into.
struct Inserts {
    explicit Inserts(Writer& w)
        : q(w.prepare("INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?)")),
          ans(w.prepare("INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES (?, ?, ?, ?)")),
          ddt(w.prepare("INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) "
                        "VALUES (?, ?, ?, ?, ?)")),
          dd1(w.prepare("INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno) "
                        "VALUES (?, ?, ?, ?, ?)")),
          img(w.prepare("INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES (?, ?, ?, ?)")),
          coord(w.prepare("INSERT INTO Coordinates (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?)")),
          coord1(w.prepare("INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)")),
          dnd(w.prepare("INSERT INTO DragNDrop (QId, [Index], AnsSrNo, Question, Answer, Quesctlvisible, Ansctlvisible, "
                        "AnsCor) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")),
          f1(w.prepare("INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (?, ?, ?, ?)")),
          f2(w.prepare("INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (?, ?, ?, ?)")),
          hs(w.prepare("INSERT INTO ImgCoord (Qid, CtlType, CtlPath, CtlTop, CtlLeft, CtlWidth, CtlHeight) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)")),
          nq(w.prepare("INSERT INTO NodeQus (Qid, Nodeid, NodeName, Parentnodeid) VALUES (?, ?, ?, ?)")),
          na(w.prepare("INSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES (?, ?, ?, ?)")),
          tm(w.prepare("INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus, Exp_Path) VALUES (?, ?, ?, ?)")),
          ts(w.prepare("INSERT INTO Testlet_ScsubQus (SubQid, SubQname, subqtype, Qid) VALUES (?, ?, ?, ?)")),
          ta(w.prepare("INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (?, ?, ?, ?, ?)")),
          sm(w.prepare("INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, Noofqus) VALUES (?, ?, ?, ?)")),
          ss(w.prepare("INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype) VALUES (?, ?, ?, ?)")),
          sa(w.prepare("INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (?, ?, ?, ?, ?)")),
          sc(w.prepare("INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, Response, ResPmt, "
                       "CmdVal1, CmdVal2, CmdVal3, CmdVal4) VALUES (?, ?, ?, ?, ?, ?, ?, 'NA', 'NA', 'NA', 'NA')")),
          sp(w.prepare("INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (?, ?, ?)")) {}

    sqlite3_stmt *q, *ans, *ddt, *dd1, *img, *coord, *coord1, *dnd, *f1, *f2, *hs, *nq, *na, *tm, *ts, *ta, *sm, *ss,
        *sa, *sc, *sp;
};

// Writes question `id` of type `type`: its Questions row and all its per-type
// rows. Both banks write their questions here, so a new type code adds its
// rows to both in one place.
void writeQuestion(Writer& w, const Inserts& s, int id, const std::string& type, const QuestionTraits& t,
                   const QuestionTexts& text) {
    const std::string& n = text.n();
    const std::string blank = "***************";
    const std::string question =
        type == "DT" || type == "F1"
            ? text.framed("Line one of question " + n + " with a " + blank + " blank.\r\nLine two with " + blank + ".",
                          "The first line with a " + blank + " blank.\r\n", " and the last " + blank + ".")
            : text("Synthetic question " + n + " about routing and switching.", "Text");
    w.row(s.q, id, question, type, t.level, t.category, t.exhibit ? "exhibit.png" : "NA",
          t.explained ? text("Explanation of question " + n + ".", "Explanation") : std::string("NA"));
    if (type == "S" || type == "M") {
        for (int a = 1; a <= 5; ++a) {
            const std::string k = std::to_string(a);
            w.row(s.ans, a, id, text("Option " + k + " of " + n, "Option " + k),
                  (a == t.correct || (type == "M" && a == t.correct % 5 + 1)) ? 1 : 0);
        }
    } else if (type == "DT" || type == "DT1") {
        for (int a = 1; a <= 4; ++a) {
            const std::string k = std::to_string(a);
            w.row(type == "DT" ? s.ddt : s.dd1, id, a, text("word" + k, "Word " + k), 1, a <= 2 ? a : 0);
        }
        if (type == "DT1") {
            w.row(s.img, id, "synthetic.png", text("Place the labels of question " + n, "Picture task"), "NA");
            for (int k = 0; k < 2; ++k) w.row(s.coord, id, "Label", 1, 600 + 800 * k, 600, 300, 1200);
        }
    } else if (type == "D" || type == "DT2") {
        for (int a = 1; a <= 4; ++a) {
            const std::string k = std::to_string(a);
            w.row(s.dnd, id, a, a, text("item" + k, "Item " + k), text("target" + k, "Target " + k), 1, 1, 1);
        }
    } else if (type == "F1") {
        for (int a = 1; a <= 2; ++a) {
            const std::string k = std::to_string(a);
            w.row(s.f1, id, a, text("answer" + k, "Answer " + k), 1);
        }
    } else if (type == "F2") {
        w.row(s.img, id, "synthetic.png", text("Fill in the boxes of question " + n, "Picture task"), "NA");
        w.row(s.coord1, id, "PictureBox", 1, 0, 0, 3000, 4500);
        for (int a = 1; a <= 2; ++a) {
            const std::string k = std::to_string(a);
            w.row(s.f2, id, a, text("answer" + k, "Answer " + k), 1);
            w.row(s.coord1, id, "TextBox", 1, 600 * a, 600, 300, 1200);
        }
    } else if (type == "HS") {
        w.row(s.hs, id, "PictureBox", "synthetic.png", 0, 0, 4500, 3000);
        w.row(s.hs, id, "Image", "NA", 900, 1200, 600, 600);
    } else if (type == "TW") {
        for (int node = 1; node <= 2; ++node)
            w.row(s.nq, id, node, text("Layer " + std::to_string(node + 1), "Node " + std::to_string(node)), 0);
        for (int a = 1; a <= 4; ++a) {
            const std::string k = std::to_string(a);
            w.row(s.na, id, a, text("protocol" + k, "Answer " + k), 1 + a % 2);
        }
    } else if (type == "TL" || type == "SML") {
        if (type == "TL")
            w.row(s.tm, id, text("Scenario of testlet " + n, "Scenario"), 3, "NA");
        else
            w.row(s.sm, id, text("Task of simlet " + n, "Task"), "labs\\synthetic.con", 3);
        for (int sq = 1; sq <= 3; ++sq) {
            const char* kind = sq == 3 ? "M" : "S";
            const std::string sub = text("Sub-question " + std::to_string(sq), "Sub-question " + std::to_string(sq));
            if (type == "TL")
                w.row(s.ts, sq, sub, kind, id);
            else
                w.row(s.ss, id, sq, sub, kind);
            for (int a = 1; a <= 4; ++a) {
                const std::string choice = "Choice " + std::to_string(a);
                w.row(type == "TL" ? s.ta : s.sa, id, sq, a, text(choice, choice),
                      (a == 1 || (sq == 3 && a == 2)) ? 1 : 0);
            }
        }
    } else if (type == "SIM") {
        w.row(s.sp, id, text("Configure the router of question " + n, "Task"), "labs\\synthetic.con");
        w.row(s.sc, id, 1, "enable", "Router>", "R1", "", "");
        w.row(s.sc, id, 2, "configure terminal", "Router#", "R1", "", "");
        w.row(s.sc, id, 3, text.framed("hostname R1", "hostname R"), "Router(config)#", "R1", text("", "Response"), "");
        // The long-text bank's task ends on its long command.
        if (!text.isLong()) w.row(s.sc, id, 4, "end", "R1(config)#", "R1", "", "");
    }
}

// Creates `path` (replacing it) from the schema and fixed rows and runs
// `fill` in one transaction; `fill` writes the rows and stops at the
// writer's first error. An empty string, or the error with nothing left behind.
template <class Fill>
std::string writeBank(const std::string& path, const std::string& sqlDir, Fill fill) {
    sqlite3* db = nullptr;
    if (std::string why = createFromSchema(path, sqlDir, &db); !why.empty()) return why;
    std::string error;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    {
        Writer w(db);
        const Inserts inserts(w);
        if (w.error().empty()) fill(w, inserts);
        error = w.error();
    }
    if (error.empty()) {
        char* err = nullptr;
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, &err) != SQLITE_OK) error = err ? err : "commit failed";
        sqlite3_free(err);
    }
    sqlite3_close(db);
    if (!error.empty()) std::remove(path.c_str());
    return error;
}

}  // namespace

const char* syntheticQuestionType(int qid) { return kMix[size_t(qid - 1) % kMix.size()]; }

std::string makeSyntheticBank(const std::string& path, const std::string& sqlDir, const SyntheticBankOptions& o) {
    return writeBank(path, sqlDir, [&](Writer& w, const Inserts& inserts) {
        auto* cat = w.prepare("INSERT INTO Categories ([Index], CatName) VALUES (?, ?)");
        for (int c = 1; c <= o.categories; ++c) w.row(cat, c, "Category " + std::to_string(c));

        std::mt19937 rng(o.seed);
        const char* levels[] = {"B", "I", "E"};
        for (int id = 1; id <= o.questions && w.error().empty(); ++id) {
            const std::string type = syntheticQuestionType(id);
            QuestionTraits t;
            t.category = 1 + int(rng() % unsigned(o.categories));
            t.level = levels[rng() % 3];
            t.exhibit = id % 10 == 0;
            t.explained = id % 3 != 0;
            if (type == "S" || type == "M") t.correct = 1 + int(rng() % 4);
            writeQuestion(w, inserts, id, type, t, QuestionTexts::shortForms(id));
        }
        // The mode window derives the number of exams from the bank size; a
        // bank whose count cannot be set keeps the fixed rows' count.
        Writer config(w.db());
        if (auto* exams = config.prepare("UPDATE AdminConfig SET Exams = ?")) config.row(exams, o.questions / 60);
    });
}

std::string makeLongTextBank(const std::string& path, const std::string& sqlDir, int chars) {
    return writeBank(path, sqlDir, [&](Writer& w, const Inserts& inserts) {
        auto* cat = w.prepare("INSERT INTO Categories ([Index], CatName) VALUES (?, ?)");
        w.row(cat, 1, longText(chars, "Category "));

        int id = 0;
        for (const char* type : kLongTextTypes) {
            if (!w.error().empty()) break;
            ++id;
            writeQuestion(w, inserts, id, type, QuestionTraits{}, QuestionTexts::ofLength(id, chars));
        }
    });
}
