// The sample bank shows the cases of the sub-question panel in the real
// program: every testlet and simlet within the panel's four buttons, and
// the cases a candidate meets.

#include <QFileInfo>

#include "BankFixture.h"
#include "platform/AppPaths.h"
#include "platform/console/RouterConfig.h"

class SubQuestionBankTest : public BankFixture {};

TEST_F(SubQuestionBankTest, TestletsAndSimletsHoldTheCasesOfThePanel) {
    for (const char* main : {"SELECT NoofQus FROM Testlet_ScmQus", "SELECT Noofqus FROM Simlet_Mqus"})
        for (int count : ints(main)) {
            EXPECT_GE(count, 1) << main;
            EXPECT_LE(count, 4) << main;
        }
    // Sub-questions numbered from 1, as many as the main row says.
    EXPECT_EQ(count("SELECT count(*) FROM Testlet_ScmQus m WHERE NoofQus <> "
                    "(SELECT count(*) FROM Testlet_ScsubQus s WHERE s.Qid = m.Qid AND s.SubQid BETWEEN 1 AND NoofQus)"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM Simlet_Mqus m WHERE Noofqus <> "
                    "(SELECT count(*) FROM Simlet_SubQus s WHERE s.Qid = m.Qid AND s.SubQid BETWEEN 1 AND Noofqus)"),
              0);
    EXPECT_GE(count("SELECT count(*) FROM Testlet_ScmQus WHERE Exp_Path = 'NA'"), 1) << "a testlet without a picture";
    // Simlets whose lab comes with an exhibit, and one whose lab has none,
    // so that each shows its own exhibit or none.
    int withExhibit = 0, withoutExhibit = 0;
    for (const QString& lab : texts("SELECT Exp_Conf FROM Simlet_Mqus"))
        ++(QFileInfo(appFile(console::labExhibitName(lab))).isFile() ? withExhibit : withoutExhibit);
    EXPECT_GE(withExhibit, 1);
    EXPECT_GE(withoutExhibit, 1) << "a simlet whose lab has no exhibit";
    // Four sub-questions mixing single and multiple answers, in both types.
    for (const char* sql : {"SELECT count(*) FROM (SELECT Qid FROM Testlet_ScsubQus GROUP BY Qid "
                            "HAVING count(*) = 4 AND count(DISTINCT subqtype) = 2)",
                            "SELECT count(*) FROM (SELECT Qid FROM Simlet_SubQus GROUP BY Qid "
                            "HAVING count(*) = 4 AND count(DISTINCT SQtype) = 2)"})
        EXPECT_GE(count(sql), 1) << sql;
    // A multiple answer whose correct set is two of four options.
    EXPECT_GE(count("SELECT count(*) FROM (SELECT a.Qid, a.SubQid FROM Testlet_ScAns a JOIN Testlet_ScsubQus s "
                    "ON s.Qid = a.Qid AND s.SubQid = a.SubQid WHERE s.subqtype = 'M' GROUP BY a.Qid, a.SubQid "
                    "HAVING count(*) = 4 AND sum(a.CorrectAns) = 2)"),
              1);
    EXPECT_GE(count("SELECT count(*) FROM (SELECT a.Qid, a.SubQid FROM Simlet_Ans a JOIN Simlet_SubQus s "
                    "ON s.Qid = a.Qid AND s.SubQid = a.SubQid WHERE s.SQtype = 'M' GROUP BY a.Qid, a.SubQid "
                    "HAVING count(*) = 4 AND sum(a.CorrectAns) = 2)"),
              1);
    // Every sub-question has a correct option, and a single answer exactly one.
    for (const char* sql :
         {"SELECT count(*) FROM Testlet_ScsubQus s WHERE (SELECT sum(CorrectAns) FROM Testlet_ScAns a WHERE a.Qid = s.Qid "
          "AND a.SubQid = s.SubQid) IS NOT (CASE s.subqtype WHEN 'S' THEN 1 ELSE (SELECT max(1, sum(CorrectAns)) FROM "
          "Testlet_ScAns a WHERE a.Qid = s.Qid AND a.SubQid = s.SubQid) END)",
          "SELECT count(*) FROM Simlet_SubQus s WHERE (SELECT sum(CorrectAns) FROM Simlet_Ans a WHERE a.Qid = s.Qid "
          "AND a.SubQid = s.SubQid) IS NOT (CASE s.SQtype WHEN 'S' THEN 1 ELSE (SELECT max(1, sum(CorrectAns)) FROM "
          "Simlet_Ans a WHERE a.Qid = s.Qid AND a.SubQid = s.SubQid) END)"})
        EXPECT_EQ(count(sql), 0) << sql;
}
