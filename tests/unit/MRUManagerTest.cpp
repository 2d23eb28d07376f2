/*
 * Tests the list of recently used file names: its order, its limit of ten, its matching of names,
 * its menu captions and its round trip through a settings section. ListOf builds a list by
 * repeated Add calls, and the expectations read it back through Names, most recent first. The
 * settings tests use a fake store laid over a fake registry, so they can plant a section or
 * inspect it directly.
 */
#include <gtest/gtest.h>

#include "app/MRUManager.h"
#include "support/FakePlatform.h"

namespace verilune {
namespace {

using Names = std::vector<std::string>;

TMRUManager ListOf(const Names& oldestFirst) {
    TMRUManager list;
    // Add puts each name in front, so the result reads in the reverse of the argument's order.
    for (const std::string& name : oldestFirst) {
        list.Add(name);
    }
    return list;
}

TEST(MRUManager, PutsTheMostRecentFirstAndMovesAListedNameToTheTop) {
    TMRUManager list = ListOf({"/a.dtf", "/b.dtf", "/c.dtf"});
    EXPECT_EQ(list.Names(), (Names{"/c.dtf", "/b.dtf", "/a.dtf"}));
    list.Add("/a.dtf");
    EXPECT_EQ(list.Names(), (Names{"/a.dtf", "/c.dtf", "/b.dtf"}));
}

TEST(MRUManager, MatchesNamesWithoutRegardToLetterCase) {
    TMRUManager list = ListOf({"/Plans/a.dtf", "/b.dtf"});
    list.Add("/plans/A.DTF");
    EXPECT_EQ(list.Names(), (Names{"/plans/A.DTF", "/b.dtf"}));
    // Only ASCII letters fold: bytes of other characters must match exactly.
    list.Add("/\xC3\xA9.dtf");
    // In UTF-8 these two names differ only in the case of an accented letter, so both stay: two
    // names before, four now.
    list.Add("/\xC3\x89.dtf");
    EXPECT_EQ(list.Names().size(), 4u);
}

TEST(MRUManager, HoldsTenNamesAndDropsTheOldest) {
    TMRUManager list;
    // Eleven names, 0 to 10, go into a list of ten, so "/0.dtf" falls out and "/1.dtf" becomes the
    // last.
    for (int i = 0; i <= 10; ++i) {
        list.Add("/" + std::to_string(i) + ".dtf");
    }
    ASSERT_EQ(list.Names().size(), 10u);
    EXPECT_EQ(list.Names().front(), "/10.dtf");
    EXPECT_EQ(list.Names().back(), "/1.dtf");
}

TEST(MRUManager, AddingANameTakenFromTheListItselfIsSafe) {
    TMRUManager list = ListOf({"/a.dtf", "/b.dtf", "/c.dtf"});
    // The argument may refer to a string inside the list that Add is rearranging, so Add must not
    // rely on it once that entry has moved or gone.
    list.Add(list.Names()[2]);
    EXPECT_EQ(list.Names(), (Names{"/a.dtf", "/c.dtf", "/b.dtf"}));
}

TEST(MRUManager, NumbersTheMenuEntriesFromOne) {
    EXPECT_TRUE(TMRUManager().MenuCaptions().empty());
    EXPECT_EQ(ListOf({"/b.dtf", "/a.dtf"}).MenuCaptions(), (Names{"&1 /a.dtf", "&2 /b.dtf"}));
}

TEST(MRUManager, WritesAndReadsASettingsSection) {
    testing_support::FakeRegistry registry;
    auto& sections = registry["key"];
    testing_support::FakeSettingsStore store(sections);
    sections["Recent"] = {"/old.dtf", "/older.dtf", "/oldest.dtf"};
    sections["Other"] = {"/kept.dtf"};

    // Two names replace three, so a leftover third line would show that the section was not
    // cleared first.
    ListOf({"/b.dtf", "/a.dtf"}).SaveToIni(store, "Recent");
    EXPECT_EQ(sections["Recent"], (Names{"/a.dtf", "/b.dtf"}));
    EXPECT_EQ(sections["Other"], Names{"/kept.dtf"});

    // Starts with a name of its own to show that loading replaces the list instead of adding to
    // it.
    TMRUManager read = ListOf({"/gone.dtf"});
    read.LoadFromIni(store, "Recent");
    EXPECT_EQ(read.Names(), (Names{"/a.dtf", "/b.dtf"}));
}

TEST(MRUManager, ASectionEditedByHandReadsAsTheProgramWouldHaveWrittenIt) {
    testing_support::FakeRegistry registry;
    testing_support::FakeSettingsStore store(registry["key"]);
    // The empty name is skipped and "/A.dtf" counts as a repeat of "/a.dtf", whose spelling wins
    // because it comes first. That leaves two names, so eight of the numbered ones fit: "/0.dtf"
    // at index 2 up to "/7.dtf" at index 9.
    Names stored = {"/a.dtf", "", "/A.dtf", "/b.dtf"};
    for (int i = 0; i < 20; ++i) {
        stored.push_back("/" + std::to_string(i) + ".dtf");
    }
    registry["key"]["Recent"] = stored;

    TMRUManager list;
    list.LoadFromIni(store, "Recent");
    ASSERT_EQ(list.Names().size(), 10u);
    EXPECT_EQ(list.Names()[0], "/a.dtf");
    EXPECT_EQ(list.Names()[1], "/b.dtf");
    EXPECT_EQ(list.Names()[9], "/7.dtf");
}

} // namespace
} // namespace verilune
