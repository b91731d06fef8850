// The blood-type test: the three answers, the two tables, the dialog's state.
#include "tools/BloodTypeQuiz.h"

#include <gtest/gtest.h>
#include "tests/support/BloodTypeCatalogue.h"

namespace {

constexpr int kA = 0, kB = 1, kAB = 2, kO = 3;

const TextCatalogue& kCatalogue = NumberedBloodTypeCatalogue();

TEST(BloodTypeTest, CharacterReadsBothSketchesAndOneRelation) {
  EXPECT_EQ(BloodTestAnswer(BloodTest::Character, kA, kO, kCatalogue), "☆自己-<1>\n\n★对方-<4>\n\n※双方关系-<14>");
  EXPECT_EQ(BloodTestAnswer(BloodTest::Character, kO, kA, kCatalogue), "☆自己-<4>\n\n★对方-<1>\n\n※双方关系-<14>");
  EXPECT_EQ(BloodTestAnswer(BloodTest::Character, kB, kB, kCatalogue), "☆自己-<2>\n\n★对方-<2>\n\n※双方关系-<22>");
  EXPECT_EQ(BloodTestAnswer(BloodTest::Character, kO, kAB, kCatalogue), "☆自己-<4>\n\n★对方-<3>\n\n※双方关系-<34>");

  // The relation of every pair, the same both ways round: A and A 11, A and
  // B 12, ... O and O 44.
  const int relation[4][4] = {{11, 12, 13, 14}, {12, 22, 23, 24}, {13, 23, 33, 34}, {14, 24, 34, 44}};
  const char* const sketch[4] = {"<1>", "<2>", "<3>", "<4>"};
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y)
      EXPECT_EQ(BloodTestAnswer(BloodTest::Character, x, y, kCatalogue),
                std::string("☆自己-") + sketch[x] + "\n\n★对方-" + sketch[y] + "\n\n※双方关系-<" +
                    std::to_string(relation[x][y]) + ">")
          << x << " " << y;

  // Every pair finds its three texts in the program's own catalogue.
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) {
      const std::string answer = BloodTestAnswer(BloodTest::Character, x, y, BuiltInCatalogue());
      for (const char* part : {"☆自己-\n", "★对方-\n", "※双方关系-\n"})
        EXPECT_EQ(answer.find(part), std::string::npos) << x << " " << y << ": " << part;
      EXPECT_FALSE(answer.ends_with("※双方关系-")) << x << " " << y;
    }
}

TEST(BloodTypeTest, EveryPairOfTheTransfusionTable) {
  const char* const names[] = {"A", "B", "AB", "O"};
  // Row: giver, column: receiver.
  const bool table[4][4] = {{1, 0, 1, 0}, {0, 1, 1, 0}, {0, 0, 1, 0}, {1, 1, 1, 1}};
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) {
      const std::string expected = table[x][y] ? std::string("★匹配成功:") + names[x] + "型可以输给" + names[y] + "型!"
                                               : std::string("▲警告:") + names[x] + "型不能输给" + names[y] + "型!";
      EXPECT_EQ(BloodTestAnswer(BloodTest::Transfusion, x, y, kCatalogue), expected);
    }
  EXPECT_EQ(BloodTestAnswer(BloodTest::Transfusion, kA, kO, kCatalogue), "▲警告:A型不能输给O型!");
}

TEST(BloodTypeTest, Inheritance) {
  const struct {
    int father, mother;
    const char* answer;
  } cases[] = {
      {kA, kB, "★子女可能血型:A型,B型,AB型,O型。\n\n▲子女不可能血型:"},
      {kO, kO, "★子女可能血型:O型。\n\n▲子女不可能血型:A型,B型,AB型。"},
      {kAB, kO, "★子女可能血型:A型,B型。\n\n▲子女不可能血型:AB型,O型。"},
      {kO, kAB, "★子女可能血型:A型,B型。\n\n▲子女不可能血型:AB型,O型。"},
      {kA, kA, "★子女可能血型:A型,O型。\n\n▲子女不可能血型:B型,AB型。"},
      {kAB, kB, "★子女可能血型:A型,B型,AB型。\n\n▲子女不可能血型:O型。"},
      {kB, kO, "★子女可能血型:B型,O型。\n\n▲子女不可能血型:A型,AB型。"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BloodTestAnswer(BloodTest::Inheritance, c.father, c.mother, kCatalogue), c.answer)
        << c.father << " x " << c.mother;
  // The table is symmetric in the parents.
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) EXPECT_EQ(PossibleChildTypes(x, y), PossibleChildTypes(y, x));
}

TEST(BloodTypeTest, SwitchingTestsRenamesTheGroupsAndKeepsTheAnswer) {
  BloodTypeTest dialog(kCatalogue);
  EXPECT_EQ(dialog.Test(), BloodTest::Character);
  EXPECT_EQ(dialog.FirstGroupCaption(), "自己血型");
  EXPECT_EQ(dialog.SecondGroupCaption(), "对方血型");
  EXPECT_EQ(dialog.Answer(), "");

  ASSERT_TRUE(dialog.SelectFirst(kO));
  ASSERT_TRUE(dialog.SelectSecond(kA));
  dialog.Run();
  const std::string answer = dialog.Answer();
  EXPECT_EQ(answer, "☆自己-<4>\n\n★对方-<1>\n\n※双方关系-<14>");

  const struct {
    BloodTest test;
    const char* first;
    const char* second;
  } captions[] = {{BloodTest::Transfusion, "献血者", "受血者"},
                  {BloodTest::Inheritance, "父亲血型", "母亲血型"},
                  {BloodTest::Character, "自己血型", "对方血型"}};
  for (const auto& c : captions) {
    dialog.SelectTest(c.test);
    EXPECT_EQ(dialog.FirstGroupCaption(), c.first);
    EXPECT_EQ(dialog.SecondGroupCaption(), c.second);
    EXPECT_EQ(dialog.Answer(), answer);
    EXPECT_EQ(dialog.First(), kO);
    EXPECT_EQ(dialog.Second(), kA);
  }
  dialog.SelectTest(BloodTest::Transfusion);
  dialog.Run();
  EXPECT_EQ(dialog.Answer(), "★匹配成功:O型可以输给A型!");

  EXPECT_FALSE(dialog.SelectFirst(4));
  EXPECT_FALSE(dialog.SelectSecond(-1));
  EXPECT_EQ(dialog.First(), kO);
  EXPECT_EQ(LabelsOf(BloodTest::Transfusion).caption, "配血");
  EXPECT_EQ(LabelsOf(BloodTest::Inheritance).hint, "父母与子女的血型关系");
}

}  // namespace
