/*
 * Checks the helpers behind moving through a table: joining rule numbers into ranges, stepping
 * through those ranges as findings, searching the texts and dividing the table into printed pages.
 * RangesOf feeds FindingSteps::Show, and each later call on the steps takes the condition grid
 * again, because findings hold only while that matrix is unchanged. The text search keeps no
 * position of its own: the caller passes the last hit back in to get the next one. Most tests work
 * on plain objects; only the completeness check runs through the main form's click handler.
 */
#include <gtest/gtest.h>

#include "support/Workbench.h"
#include "table/FindingSteps.h"
#include "table/PrintLayout.h"
#include "table/TextSearch.h"

namespace verilune {
namespace {

using testing_support::Workbench;

TEST(RuleRanges, NeighboursJoinAndTheTextNamesEachRange) {
    struct Case {
        std::vector<int> rules;
        std::string text;
        std::size_t ranges;
    };
    const std::vector<Case> cases = {
        {{}, "", 0},        {{7}, "7", 1}, {{0, 1, 2, 3, 7}, "0-3,7", 2}, {{0, 2, 4}, "0,2,4", 3},
        {{5, 6}, "5-6", 1},
    };
    for (const Case& c : cases) {
        const std::vector<RuleRange> ranges = RangesOf(c.rules);
        EXPECT_EQ(ranges.size(), c.ranges) << c.text;
        EXPECT_EQ(RangesText(ranges), c.text);
    }
    // Rule 524288 is left out, so 524289 must not join the run before it, however long that run
    // is.
    std::vector<int> half;
    for (int rule = 0; rule < 524288; ++rule) {
        half.push_back(rule);
    }
    half.push_back(524289);
    EXPECT_EQ(RangesText(RangesOf(half)), "0-524287,524289");
}

TEST(FindingSteps, StepsWrapBothWaysAndTheStatusSaysWhichIsCurrent) {
    StringGrid conditions(8, 3);
    FindingSteps steps;
    EXPECT_EQ(steps.Next(conditions), nullptr);
    // Five rules become two ranges, 0-3 and 7, and the steps count ranges, not rules: hence "of 2"
    // below. Until a step is taken the status names no current finding.
    steps.Show(RangesOf({0, 1, 2, 3, 7}), conditions);
    EXPECT_EQ(steps.StatusText(conditions), "Findings 0-3,7");
    EXPECT_EQ(*steps.Next(conditions), (RuleRange{0, 3}));
    EXPECT_EQ(steps.StatusText(conditions), "Findings 0-3,7: finding 1 of 2");
    EXPECT_EQ(*steps.Next(conditions), (RuleRange{7, 7}));
    EXPECT_EQ(*steps.Next(conditions), (RuleRange{0, 3}));
    EXPECT_EQ(*steps.Previous(conditions), (RuleRange{7, 7}));
    EXPECT_EQ(steps.StatusText(conditions), "Findings 0-3,7: finding 2 of 2");

    // Shift+F8 first goes to the last finding.
    steps.Show(RangesOf({1, 4, 6}), conditions);
    EXPECT_EQ(*steps.Previous(conditions), (RuleRange{6, 6}));
    // Select makes the first range current, so Next goes on to rule 4; with nothing current it
    // would have given rule 1.
    steps.Select(0);
    EXPECT_EQ(*steps.Next(conditions), (RuleRange{4, 4}));
}

TEST(FindingSteps, LapseOnceTheConditionMatrixChanges) {
    StringGrid conditions(8, 3);
    FindingSteps steps;
    steps.Show(RangesOf({2, 5}), conditions);
    // Shows that there are findings to lose; without this the null after the edit would prove
    // nothing.
    ASSERT_NE(steps.Next(conditions), nullptr);
    conditions.SetCell(0, 0, "-");
    EXPECT_EQ(steps.Next(conditions), nullptr);
    EXPECT_EQ(steps.Count(conditions), 0);
    EXPECT_EQ(steps.StatusText(conditions), "");
}

TEST(FindingSteps, AScatteredFindingKeepsTheStatusShort) {
    StringGrid conditions(8, 3);
    std::vector<int> everyOther;
    // No two even rules are neighbours, so each is a range of its own: 2^20 / 2 = 524288. The
    // status lists the first ten and then "...", but still counts them all.
    for (int rule = 0; rule < 1 << 20; rule += 2) {
        everyOther.push_back(rule);
    }
    FindingSteps steps;
    steps.Show(RangesOf(everyOther), conditions);
    steps.Next(conditions);
    EXPECT_EQ(steps.StatusText(conditions),
              "Findings 0,2,4,6,8,10,12,14,16,18,...: finding 1 of 524288");
}

class ChecksFeedTheSteps : public Workbench {};

TEST_F(ChecksFeedTheSteps, CompletenessGivesItsRulesAsRanges) {
    BuildTable("A\r\nB\r\nC", "Act");
    // One mark per rule of the three conditions' eight. Rules 0, 1, 3 and 7 have no action, and 0
    // and 1 join into a range.
    const std::string marks = "--X-XXX-";
    for (int rule = 0; rule < 8; ++rule) {
        Table().sgrActions.SetCell(rule, 0, std::string(1, marks[rule]));
    }
    Click(&TfrmDecisionTableMain::CheckCompleteness2Click);
    EXPECT_EQ(Table().Steps.StatusText(Table().sgrConditions), "Findings 0-1,3,7");
}

// The four texts of a table with words that recur between them, so that the order of the lists
// decides which hit comes first.
struct SearchLists {
    // "\xD6": Windows-1252 O with diaeresis.
    TextList conditions{"Member\r\nOrder over 100\r\nCountry is \xD6sterreich"};
    TextList variables{"IsMember\r\nBigOrder\r\nInAustria"};
    TextList actions{"Give discount\r\nShip free"};
    TextList statements{"discount();\r\nship_free();"};
    // The result points into this object, which must outlive every search made with it.
    std::vector<SearchedList> All() const {
        return {{TextPlace::ConditionDescription, &conditions},
                {TextPlace::ConditionVariable, &variables},
                {TextPlace::ActionDescription, &actions},
                {TextPlace::ActionStatement, &statements}};
    }
};

TEST(TextSearch, FindsInEveryListInOrderAndWrapsRound) {
    const SearchLists lists;
    const std::vector<SearchedList> all = lists.All();
    std::optional<TextHit> hit = FindText(all, "discount");
    ASSERT_TRUE(hit);
    // A hit is the list, the line and the offset in that line, both counted from 0: "discount"
    // starts at 5 in "Give discount".
    EXPECT_EQ(*hit, (TextHit{TextPlace::ActionDescription, 0, 5}));
    hit = FindText(all, "discount", hit);
    EXPECT_EQ(*hit, (TextHit{TextPlace::ActionStatement, 0, 0}));
    // Round again to the first.
    hit = FindText(all, "discount", hit);
    EXPECT_EQ(*hit, (TextHit{TextPlace::ActionDescription, 0, 5}));
}

TEST(TextSearch, CaseAndPlacesTable) {
    const SearchLists lists;
    struct Case {
        const char* needle;
        std::optional<TextHit> expected;
    };
    // "member" also occurs in the variable IsMember, but the descriptions are searched first.
    // "\xF6" is the small letter of "\xD6", so ignoring case has to reach beyond ASCII. "FREE()"
    // passes over "Ship free", which has no parentheses, and is found at offset 5 of
    // "ship_free();".
    const std::vector<Case> cases = {
        {"member", TextHit{TextPlace::ConditionDescription, 0, 0}},
        {"BIGORDER", TextHit{TextPlace::ConditionVariable, 1, 0}},
        {"\xF6STERREICH", TextHit{TextPlace::ConditionDescription, 2, 11}},
        {"FREE()", TextHit{TextPlace::ActionStatement, 1, 5}},
        {"nowhere", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindText(lists.All(), c.needle), c.expected) << c.needle;
    }
}

TEST(TextSearch, ASecondOccurrenceInTheSameLineAndTheOnlyHitFoundAgain) {
    TextList line("ab ab");
    const std::vector<SearchedList> one = {{TextPlace::ActionStatement, &line}};
    std::optional<TextHit> hit = FindText(one, "AB");
    EXPECT_EQ(hit->start, 0U);
    // The search resumes within the line of the last hit, not on the next line, or the "ab" at
    // offset 3 would be missed.
    hit = FindText(one, "AB", hit);
    EXPECT_EQ(hit->start, 3U);
    hit = FindText(one, "AB", hit);
    EXPECT_EQ(hit->start, 0U);
    TextList single("x only");
    const std::vector<SearchedList> alone = {{TextPlace::ConditionVariable, &single}};
    hit = FindText(alone, "only");
    // With a single occurrence the search goes all the way round and ends on the hit it started
    // from, not on nothing.
    EXPECT_EQ(FindText(alone, "only", hit), hit);
    // A hit whose line is gone (the list was edited) starts over from the top.
    const std::optional<TextHit> stale = TextHit{TextPlace::ConditionVariable, 9, 0};
    EXPECT_EQ(FindText(alone, "only", stale), hit);
}

TEST(PrintLayout, PagesTableOfCases) {
    // `probe` is the index, from 0, of the page compared with `page`. With 30 rules and 50 rows at
    // 20 by 40 there are 2 x 2 pages: index 1 holds the first 20 rules with rows 40 to 49, index 2
    // the last 10 rules with rows 0 to 39.
    struct Case {
        int rules, rows, rulesPerPage, rowsPerPage;
        long long pages;
        long long probe;
        PrintedPage page;
    };
    const std::vector<Case> cases = {
        // 8 rules, 4 rows, all on one page.
        {8, 4, 20, 40, 1, 0, {0, 8, 0, 4}},
        // 4096 rules at 20 a page: 205 pages, the last holds 16.
        {4096, 13, 20, 40, 205, 204, {4080, 16, 0, 13}},
        // Too many rows too: down first, then across.
        {30, 50, 20, 40, 4, 1, {0, 20, 40, 10}},
        {30, 50, 20, 40, 4, 2, {20, 10, 0, 40}},
        // An empty table prints one empty page.
        {0, 0, 20, 40, 1, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const PrintLayout layout(c.rules, c.rows, c.rulesPerPage, c.rowsPerPage);
        EXPECT_EQ(layout.PageCount(), c.pages) << c.rules;
        const PrintedPage page = layout.Page(c.probe);
        EXPECT_EQ(page.firstRule, c.page.firstRule) << c.rules;
        EXPECT_EQ(page.ruleCount, c.page.ruleCount) << c.rules;
        EXPECT_EQ(page.firstRow, c.page.firstRow) << c.rules;
        EXPECT_EQ(page.rowCount, c.page.rowCount) << c.rules;
    }
}

TEST(PrintLayout, EveryRuleOnExactlyOnePageAndTheLimitRefusesAMillion) {
    // 1000 rules at 7 a page make 143 pages, the last with 6 rules. The 3 rows fit on one page; if
    // they did not, each rule would rightly appear on several pages and the count below would not
    // hold.
    const PrintLayout layout(1000, 3, 7, 40);
    std::vector<int> seen(1000, 0);
    for (long long index = 0; index < layout.PageCount(); ++index) {
        const PrintedPage page = layout.Page(index);
        for (int rule = page.firstRule; rule < page.firstRule + page.ruleCount; ++rule) {
            ++seen[static_cast<std::size_t>(rule)];
        }
    }
    // Counting the entries equal to 1 catches both a rule left out (0) and one printed twice (2).
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 1000);
    EXPECT_TRUE(layout.Printable());
    // 1048576 / 20 = 52428.8, rounded up to 52429 pages, far over the limit of 2000.
    const PrintLayout million(1 << 20, 21, 20, 40);
    EXPECT_EQ(million.PageCount(), 52429);
    EXPECT_FALSE(million.Printable());
    EXPECT_EQ(TooManyPagesMessage(million.PageCount()),
              "The table would take 52429 pages; at most 2000 pages are printed.");
    EXPECT_EQ(FooterName("/home/u/plan.dtf"), "plan.dtf");
    EXPECT_EQ(FooterName(""), "Untitled");
    // The page index counts from 0 and the printed number from 1.
    EXPECT_EQ(PageNumberText(2, 205), "page 3 of 205");
}

} // namespace
} // namespace verilune
