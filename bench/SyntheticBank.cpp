#include "SyntheticBank.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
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

}  // namespace

const char* syntheticQuestionType(int qid) { return kMix[size_t(qid - 1) % kMix.size()]; }

std::string makeSyntheticBank(const std::string& path, const std::string& sqlDir, const SyntheticBankOptions& o) {
    sqlite3* db = nullptr;
    if (std::string why = createFromSchema(path, sqlDir, &db); !why.empty()) return why;
    auto fail = [&](const std::string& why) {
        sqlite3_close(db);
        std::remove(path.c_str());
        return why;
    };
    char* err = nullptr;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    {
        Writer w(db);
        auto* cat = w.prepare("INSERT INTO Categories ([Index], CatName) VALUES (?, ?)");
        auto* q = w.prepare(
            "INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES (?, ?, ?, ?, ?, ?, ?)");
        auto* ans = w.prepare("INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES (?, ?, ?, ?)");
        auto* ddt = w.prepare(
            "INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (?, ?, ?, ?, ?)");
        auto* dd1 = w.prepare(
            "INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno) VALUES (?, ?, ?, ?, ?)");
        auto* img = w.prepare("INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES (?, ?, ?, ?)");
        auto* coord = w.prepare(
            "INSERT INTO Coordinates (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (?, ?, ?, ?, ?, ?, ?)");
        auto* coord1 = w.prepare(
            "INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (?, ?, ?, ?, ?, ?, ?)");
        auto* dnd = w.prepare(
            "INSERT INTO DragNDrop (QId, [Index], AnsSrNo, Question, Answer, Quesctlvisible, Ansctlvisible, AnsCor) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        auto* f1 = w.prepare("INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (?, ?, ?, ?)");
        auto* f2 = w.prepare("INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (?, ?, ?, ?)");
        auto* hs = w.prepare(
            "INSERT INTO ImgCoord (Qid, CtlType, CtlPath, CtlTop, CtlLeft, CtlWidth, CtlHeight) VALUES (?, ?, ?, ?, ?, ?, ?)");
        auto* nq = w.prepare("INSERT INTO NodeQus (Qid, Nodeid, NodeName, Parentnodeid) VALUES (?, ?, ?, ?)");
        auto* na = w.prepare("INSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES (?, ?, ?, ?)");
        auto* tm = w.prepare("INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus, Exp_Path) VALUES (?, ?, ?, ?)");
        auto* ts = w.prepare("INSERT INTO Testlet_ScsubQus (SubQid, SubQname, subqtype, Qid) VALUES (?, ?, ?, ?)");
        auto* ta = w.prepare(
            "INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (?, ?, ?, ?, ?)");
        auto* sm = w.prepare("INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, Noofqus) VALUES (?, ?, ?, ?)");
        auto* ss = w.prepare("INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype) VALUES (?, ?, ?, ?)");
        auto* sa = w.prepare("INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (?, ?, ?, ?, ?)");
        auto* sc = w.prepare(
            "INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, Response, ResPmt, "
            "CmdVal1, CmdVal2, CmdVal3, CmdVal4) VALUES (?, ?, ?, ?, ?, ?, ?, 'NA', 'NA', 'NA', 'NA')");
        auto* sp = w.prepare("INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (?, ?, ?)");
        if (!w.error().empty()) return fail(w.error());

        for (int c = 1; c <= o.categories; ++c) w.row(cat, c, "Category " + std::to_string(c));

        std::mt19937 rng(o.seed);
        const char* levels[] = {"B", "I", "E"};
        const std::string blank = "***************";
        for (int id = 1; id <= o.questions; ++id) {
            const std::string type = syntheticQuestionType(id);
            const int category = 1 + int(rng() % unsigned(o.categories));
            const std::string n = std::to_string(id);
            std::string text = "Synthetic question " + n + " about routing and switching.";
            if (type == "DT" || type == "F1")
                text = "Line one of question " + n + " with a " + blank + " blank.\r\nLine two with " + blank + ".";
            w.row(q, id, text, type, levels[rng() % 3], category, id % 10 == 0 ? "exhibit.png" : "NA",
                  id % 3 == 0 ? "NA" : "Explanation of question " + n + ".");
            if (type == "S" || type == "M") {
                const int correct = 1 + int(rng() % 4);
                for (int a = 1; a <= 5; ++a)
                    w.row(ans, a, id, "Option " + std::to_string(a) + " of " + n,
                          (a == correct || (type == "M" && a == correct % 5 + 1)) ? 1 : 0);
            } else if (type == "DT" || type == "DT1") {
                auto* st = type == "DT" ? ddt : dd1;
                for (int a = 1; a <= 4; ++a) w.row(st, id, a, "word" + std::to_string(a), 1, a <= 2 ? a : 0);
                if (type == "DT1") {
                    w.row(img, id, "synthetic.png", "Place the labels of question " + n, "NA");
                    for (int k = 0; k < 2; ++k) w.row(coord, id, "Label", 1, 600 + 800 * k, 600, 300, 1200);
                }
            } else if (type == "D" || type == "DT2") {
                for (int a = 1; a <= 4; ++a)
                    w.row(dnd, id, a, a, "item" + std::to_string(a), "target" + std::to_string(a), 1, 1, 1);
            } else if (type == "F1") {
                for (int a = 1; a <= 2; ++a) w.row(f1, id, a, "answer" + std::to_string(a), 1);
            } else if (type == "F2") {
                w.row(img, id, "synthetic.png", "Fill in the boxes of question " + n, "NA");
                w.row(coord1, id, "PictureBox", 1, 0, 0, 3000, 4500);
                for (int a = 1; a <= 2; ++a) {
                    w.row(f2, id, a, "answer" + std::to_string(a), 1);
                    w.row(coord1, id, "TextBox", 1, 600 * a, 600, 300, 1200);
                }
            } else if (type == "HS") {
                w.row(hs, id, "PictureBox", "synthetic.png", 0, 0, 4500, 3000);
                w.row(hs, id, "Image", "NA", 900, 1200, 600, 600);
            } else if (type == "TW") {
                w.row(nq, id, 1, "Layer 2", 0);
                w.row(nq, id, 2, "Layer 3", 0);
                for (int a = 1; a <= 4; ++a) w.row(na, id, a, "protocol" + std::to_string(a), 1 + a % 2);
            } else if (type == "TL" || type == "SML") {
                if (type == "TL")
                    w.row(tm, id, "Scenario of testlet " + n, 3, "NA");
                else
                    w.row(sm, id, "Task of simlet " + n, "labs\\synthetic.con", 3);
                for (int sq = 1; sq <= 3; ++sq) {
                    const char* kind = sq == 3 ? "M" : "S";
                    if (type == "TL")
                        w.row(ts, sq, "Sub-question " + std::to_string(sq), kind, id);
                    else
                        w.row(ss, id, sq, "Sub-question " + std::to_string(sq), kind);
                    for (int a = 1; a <= 4; ++a)
                        w.row(type == "TL" ? ta : sa, id, sq, a, "Choice " + std::to_string(a),
                              (a == 1 || (sq == 3 && a == 2)) ? 1 : 0);
                }
            } else if (type == "SIM") {
                w.row(sp, id, "Configure the router of question " + n, "labs\\synthetic.con");
                const char* cmds[] = {"enable", "configure terminal", "hostname R" , "end"};
                const char* pmts[] = {"Router>", "Router#", "Router(config)#", "R1(config)#"};
                for (int k = 0; k < 4; ++k)
                    w.row(sc, id, k + 1, std::string(cmds[k]) + (k == 2 ? "1" : ""), pmts[k], "R1", "", "");
            }
            if (!w.error().empty()) return fail(w.error());
        }
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, &err) != SQLITE_OK) {
        std::string why = err ? err : "commit failed";
        sqlite3_free(err);
        return fail(why);
    }
    // The mode window derives the number of exams from the bank size.
    {
        Writer w(db);
        if (auto* exams = w.prepare("UPDATE AdminConfig SET Exams = ?")) w.row(exams, o.questions / 60);
    }
    sqlite3_close(db);
    return {};
}

namespace {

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

}  // namespace

std::string makeLongTextBank(const std::string& path, const std::string& sqlDir, int chars) {
    sqlite3* db = nullptr;
    if (std::string why = createFromSchema(path, sqlDir, &db); !why.empty()) return why;
    std::string error;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    {
        Writer w(db);
        auto* cat = w.prepare("INSERT INTO Categories ([Index], CatName) VALUES (?, ?)");
        auto* q = w.prepare(
            "INSERT INTO Questions (QId, QName, QType, DiffLevel, CatInd, ExhibitPath, Expln) VALUES (?, ?, ?, 'B', 1, ?, ?)");
        auto* ans = w.prepare("INSERT INTO Answers ([Index], QId, Answer, CorrectAns) VALUES (?, ?, ?, ?)");
        auto* ddt = w.prepare(
            "INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (?, ?, ?, 1, ?)");
        auto* dd1 = w.prepare(
            "INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, AnsCtlVisible, Dispcoranssrno) VALUES (?, ?, ?, 1, ?)");
        auto* img = w.prepare("INSERT INTO Type1ImagePath (Qid, ImgPathType1, QName, conf_filepath) VALUES (?, ?, ?, 'NA')");
        auto* coord = w.prepare(
            "INSERT INTO Coordinates (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (?, ?, 1, ?, ?, ?, ?)");
        auto* coord1 = w.prepare(
            "INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) VALUES (?, ?, 1, ?, ?, ?, ?)");
        auto* dnd = w.prepare(
            "INSERT INTO DragNDrop (QId, [Index], AnsSrNo, Question, Answer, Quesctlvisible, Ansctlvisible, AnsCor) "
            "VALUES (?, ?, ?, ?, ?, 1, 1, 1)");
        auto* f1 = w.prepare("INSERT INTO FillNBlankType1 (QID, AnsSrNo, Answer, AnsCtlVisible) VALUES (?, ?, ?, 1)");
        auto* f2 = w.prepare("INSERT INTO FillNBlankType2 (QID, AnsSrNo, Answer, CtlVisible) VALUES (?, ?, ?, 1)");
        auto* hs = w.prepare(
            "INSERT INTO ImgCoord (Qid, CtlType, CtlPath, CtlTop, CtlLeft, CtlWidth, CtlHeight) VALUES (?, ?, ?, ?, ?, ?, ?)");
        auto* nq = w.prepare("INSERT INTO NodeQus (Qid, Nodeid, NodeName, Parentnodeid) VALUES (?, ?, ?, 0)");
        auto* na = w.prepare("INSERT INTO NodeAns (Qid, AnsId, NodeAnswer, LinkNodeid) VALUES (?, ?, ?, ?)");
        auto* tm = w.prepare("INSERT INTO Testlet_ScmQus (Qid, Scenario, NoofQus, Exp_Path) VALUES (?, ?, 3, 'NA')");
        auto* ts = w.prepare("INSERT INTO Testlet_ScsubQus (SubQid, SubQname, subqtype, Qid) VALUES (?, ?, ?, ?)");
        auto* ta = w.prepare("INSERT INTO Testlet_ScAns (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (?, ?, ?, ?, ?)");
        auto* sm = w.prepare("INSERT INTO Simlet_Mqus (Qid, QName, Exp_Conf, Noofqus) VALUES (?, ?, 'labs\\synthetic.con', 3)");
        auto* ss = w.prepare("INSERT INTO Simlet_SubQus (Qid, SubQid, SubQname, SQtype) VALUES (?, ?, ?, ?)");
        auto* sa = w.prepare("INSERT INTO Simlet_Ans (Qid, SubQid, AnsId, Answer, CorrectAns) VALUES (?, ?, ?, ?, ?)");
        auto* sc = w.prepare(
            "INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, Response, ResPmt, "
            "CmdVal1, CmdVal2, CmdVal3, CmdVal4) VALUES (?, ?, ?, ?, 'R1', ?, '', 'NA', 'NA', 'NA', 'NA')");
        auto* sp = w.prepare("INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (?, ?, 'labs\\synthetic.con')");
        w.row(cat, 1, longText(chars, "Category "));

        const std::string blank = "***************";
        int id = 0;
        for (const char* code : kLongTextTypes) {
            const std::string type = code;
            const std::string n = std::to_string(++id);
            const auto text = [&](const std::string& what) { return longText(chars, what + " of question " + n + ": "); };
            const std::string question = type == "DT" || type == "F1"
                                             ? longText(chars, "The first line with a " + blank + " blank.\r\n",
                                                        " and the last " + blank + ".")
                                             : text("Text");
            w.row(q, id, question, code, "exhibit.png", text("Explanation"));
            if (type == "S" || type == "M") {
                for (int a = 1; a <= 5; ++a) w.row(ans, a, id, text("Option " + std::to_string(a)), a <= (type == "M" ? 2 : 1));
            } else if (type == "DT" || type == "DT1") {
                for (int a = 1; a <= 4; ++a)
                    w.row(type == "DT" ? ddt : dd1, id, a, text("Word " + std::to_string(a)), a <= 2 ? a : 0);
                if (type == "DT1") {
                    w.row(img, id, "synthetic.png", text("Picture task"));
                    for (int k = 0; k < 2; ++k) w.row(coord, id, "Label", 600 + 800 * k, 600, 300, 1200);
                }
            } else if (type == "DT2") {
                for (int a = 1; a <= 4; ++a)
                    w.row(dnd, id, a, a, text("Item " + std::to_string(a)), text("Target " + std::to_string(a)));
            } else if (type == "F1") {
                for (int a = 1; a <= 2; ++a) w.row(f1, id, a, text("Answer " + std::to_string(a)));
            } else if (type == "F2") {
                w.row(img, id, "synthetic.png", text("Picture task"));
                w.row(coord1, id, "PictureBox", 0, 0, 3000, 4500);
                for (int a = 1; a <= 2; ++a) {
                    w.row(f2, id, a, text("Answer " + std::to_string(a)));
                    w.row(coord1, id, "TextBox", 600 * a, 600, 300, 1200);
                }
            } else if (type == "HS") {
                w.row(hs, id, "PictureBox", "synthetic.png", 0, 0, 4500, 3000);
                w.row(hs, id, "Image", "NA", 900, 1200, 600, 600);
            } else if (type == "TW") {
                for (int node = 1; node <= 2; ++node) w.row(nq, id, node, text("Node " + std::to_string(node)));
                for (int a = 1; a <= 4; ++a) w.row(na, id, a, text("Answer " + std::to_string(a)), 1 + a % 2);
            } else if (type == "TL" || type == "SML") {
                if (type == "TL")
                    w.row(tm, id, text("Scenario"));
                else
                    w.row(sm, id, text("Task"));
                for (int sq = 1; sq <= 3; ++sq) {
                    const char* kind = sq == 3 ? "M" : "S";
                    const std::string sub = text("Sub-question " + std::to_string(sq));
                    if (type == "TL")
                        w.row(ts, sq, sub, kind, id);
                    else
                        w.row(ss, id, sq, sub, kind);
                    for (int a = 1; a <= 4; ++a)
                        w.row(type == "TL" ? ta : sa, id, sq, a, text("Choice " + std::to_string(a)),
                              (a == 1 || (sq == 3 && a == 2)) ? 1 : 0);
                }
            } else if (type == "SIM") {
                w.row(sp, id, text("Task"));
                w.row(sc, id, 1, "enable", "Router>", "");
                w.row(sc, id, 2, "configure terminal", "Router#", "");
                w.row(sc, id, 3, longText(chars, "hostname R"), "Router(config)#", text("Response"));
            }
            if (!w.error().empty()) break;
        }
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
