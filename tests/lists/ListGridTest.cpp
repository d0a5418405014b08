#include <gtest/gtest.h>

#include "views/ListGrid.h"

namespace corvel {
namespace {

std::vector<std::string> Column(const TListGrid& g, int column) {
  std::vector<std::string> out;
  for (int r = 0; r < g.RowCount(); ++r) out.push_back(g.Cell(r, column));
  return out;
}

TEST(ListGrid, RowsStaySortedWithoutRegardToCaseAndEqualKeysKeepTheirOrder) {
  TListGrid g(3);
  g.SetSortColumn(1);
  g.AddRow({"1", "bob", "x"});
  g.AddRow({"2", "Alice", "x"});
  g.AddRow({"3", "BOB", "y"});
  g.AddRow({"4", "10"});
  g.AddRow({"5", "9"});  // text order, numbers are not converted
  EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"4", "5", "2", "1", "3"}));
  EXPECT_EQ(g.Cell(4, 2), "y");
  EXPECT_EQ(g.Cell(0, 2), "");
}

TEST(ListGrid, DescendingShowsTheAscendingOrderReversed) {
  TListGrid g(2);
  for (auto name : {"b", "a", "c", "a"}) g.AddRow({name, std::to_string(g.RowCount())});
  g.ClickHeader(0);  // the sorted column again: descending
  EXPECT_EQ(g.SortDirection(), -1);
  EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"2", "0", "3", "1"}));
  g.ClickHeader(1);  // a new column starts ascending
  EXPECT_EQ(g.SortDirection(), 1);
  EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST(ListGrid, FindAndDeleteByCellFollowEditsAndTheShownOrder) {
  TListGrid g(2);
  g.AddRow({"c", "12"});
  g.AddRow({"a", "12"});
  g.AddRow({"b", "7"});
  EXPECT_EQ(g.FindRow(1, "12"), 0);  // "a" comes first
  g.SetSortDirection(-1);
  EXPECT_EQ(g.FindRow(1, "12"), 0);  // now "c"
  EXPECT_EQ(g.Cell(0, 0), "c");
  g.SetCell(g.FindRow(0, "b"), 1, "12");
  EXPECT_EQ(g.DeleteRowsByCell(1, "12"), 3);
  EXPECT_EQ(g.RowCount(), 0);
  EXPECT_EQ(g.FindRow(1, "12"), -1);
}

// Rows of one key are told apart by the order they came in, through resorts and edits.
TEST(ListGrid, RowsOfEqualKeysAreFoundDeletedAndCountedExactly) {
  TListGrid g(2);
  for (int i = 0; i < 50; ++i) g.AddRow({i % 2 ? "same" : "SAME", std::to_string(i)});
  g.SetSelected(g.FindRow(1, "30"), true);
  g.SetSelected(g.FindRow(1, "31"), true);
  EXPECT_EQ(g.FindRow(1, "30"), 30);
  EXPECT_EQ(g.DeleteRowsByCell(1, "30"), 1);
  g.DeleteRow(g.FindRow(1, "10"));
  EXPECT_EQ(g.SelectedCount(), 1);
  EXPECT_EQ(g.FindRow(1, "31"), 29);
  g.SetCell(g.FindRow(1, "0"), 0, "same");  // moves behind the other equal keys
  EXPECT_EQ(g.FindRow(1, "0"), 47);
  g.SetSortColumn(1);
  g.SetSortColumn(0);  // stable: the order of the last sort stays among equal keys
  EXPECT_EQ(g.Cell(0, 1), "0");
  EXPECT_EQ(g.Cell(1, 1), "1");
  EXPECT_EQ(g.Cell(2, 1), "11");
  for (int r = 0; r < g.RowCount(); ++r) EXPECT_EQ(g.FindRow(1, g.Cell(r, 1)), r);
  g.Clear();
  EXPECT_EQ(g.SelectedCount(), 0);
}

TEST(ListGrid, EditingTheSortCellMovesTheRow) {
  TListGrid g(1);
  g.AddRow({"b"});
  g.AddRow({"c"});
  g.SetCell(1, 0, "a");
  EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"a", "b"}));
}

TEST(ListGrid, SelectionRowAtAndUpdateBrackets) {
  TListGrid g(1);
  int changes = 0;
  g.SetOnChanged([&] { ++changes; });
  g.BeginUpdate();
  for (auto s : {"d", "c", "b", "a"}) g.AddRow({s});
  g.SetSelected(1, true);
  g.SetSelected(3, true);
  g.EndUpdate();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(g.SelectedRows(), (std::vector<int>{1, 3}));
  EXPECT_EQ(g.ItemIndex(), 1);
  g.SetTopRow(2);
  EXPECT_EQ(g.RowAt(17), 3);
  EXPECT_EQ(g.RowAt(40), -1);
  g.DeleteRow(0);
  EXPECT_EQ(g.SelectedRows(), (std::vector<int>{0, 2}));
}

TEST(ListGrid, OutOfRangeAccessIsHarmless) {
  TListGrid g(2);
  g.AddRow({"a", "b", "extra"});
  EXPECT_EQ(g.Cell(5, 0), "");
  EXPECT_EQ(g.Cell(0, 9), "");
  g.SetCell(-1, 0, "x");
  g.DeleteRow(7);
  EXPECT_EQ(g.Row(0), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(g.FindRow(9, "a"), -1);
}

}  // namespace
}  // namespace corvel
