// The blood-type test (血型测试) without the widgets: two ABO blood types and
// one of three tests — the character of both people and how they get along
// (性格), whether the first may give blood to the second (配血), and which
// types the children of two parents can and cannot have (遗传) — answered
// from the text catalogue and two tables.
//
// Blood types are indexed 0 A, 1 B, 2 AB, 3 O, as everywhere in the program.
// Catalogue ids: 1 + t the one-sentence sketch of type t; 10a + b (a ≤ b,
// a and b being type index + 1) how types a and b get along.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/TextCatalogue.h"

enum class BloodTest { Character, Transfusion, Inheritance };

namespace BloodTypes {
constexpr int kCount = 4;
// Short names "A", "B", "AB", "O".
extern const std::array<std::string_view, kCount> Names;
// The items of both groups: "A型", "B型", "AB型", "O型".
extern const std::array<std::string_view, kCount> Items;
}  // namespace BloodTypes

// What a test's radio button says and how it names the two groups.
struct BloodTestLabels {
  std::string_view caption;      // "性格"
  std::string_view hint;         // "检测双方的性格"
  std::string_view firstGroup;   // "自己血型"
  std::string_view secondGroup;  // "对方血型"
};
const BloodTestLabels& LabelsOf(BloodTest test);

// Whether blood of type `giver` may be given to type `receiver`.
bool CanGiveBlood(int giver, int receiver);
// The types the children of two parents can have, by type index; in either
// order of the parents.
std::array<bool, BloodTypes::kCount> PossibleChildTypes(int parent1, int parent2);

// The answer of `test` for the types `first` and `second` (0-3).
std::string BloodTestAnswer(BloodTest test, int first, int second, const TextCatalogue& catalogue);

// The dialog's state. Choosing a test renames the two groups and keeps the
// answer and both selections; "检测" replaces the answer.
class BloodTypeTest {
 public:
  static constexpr std::string_view kCaption = "血型测试";
  static constexpr std::string_view kRunButton = "检测";

  explicit BloodTypeTest(const TextCatalogue& catalogue = BuiltInCatalogue()) : catalogue_(catalogue) {}

  void SelectTest(BloodTest test) { test_ = test; }
  // A type index 0-3; false, nothing changed, for any other.
  bool SelectFirst(int type);
  bool SelectSecond(int type);
  // "检测": the answer of the chosen test for the two chosen types.
  void Run() { answer_ = BloodTestAnswer(test_, first_, second_, catalogue_); }

  BloodTest Test() const { return test_; }
  int First() const { return first_; }
  int Second() const { return second_; }
  std::string_view FirstGroupCaption() const { return LabelsOf(test_).firstGroup; }
  std::string_view SecondGroupCaption() const { return LabelsOf(test_).secondGroup; }
  const std::string& Answer() const { return answer_; }

 private:
  const TextCatalogue& catalogue_;
  BloodTest test_ = BloodTest::Character;
  int first_ = 0, second_ = 0;
  std::string answer_;
};
