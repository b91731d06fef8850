#include "tools/BloodTypeQuiz.h"

#include <algorithm>

const std::array<std::string_view, BloodTypes::kCount> BloodTypes::Names = {"A", "B", "AB", "O"};
const std::array<std::string_view, BloodTypes::kCount> BloodTypes::Items = {"A型", "B型", "AB型", "O型"};

namespace {

constexpr int kA = 0, kB = 1, kAB = 2, kO = 3;

// Row: the giving type, column: the receiving type.
constexpr bool kTransfusion[4][4] = {
    {true, false, true, false},   // A gives to A and AB
    {false, true, true, false},   // B gives to B and AB
    {false, false, true, false},  // AB gives to AB only
    {true, true, true, true},     // O gives to every type
};

// The children's possible types for each pair of parents, by the ABO genes:
// A and B parents may each carry a hidden O.
struct Inheritance {
  int parent1, parent2;
  std::array<bool, 4> possible;  // A, B, AB, O
};
constexpr Inheritance kInheritance[] = {
    {kA, kA, {true, false, false, true}},  {kA, kB, {true, true, true, true}},    {kA, kAB, {true, true, true, false}},
    {kA, kO, {true, false, false, true}},  {kB, kB, {false, true, false, true}},  {kB, kAB, {true, true, true, false}},
    {kB, kO, {false, true, false, true}},  {kAB, kAB, {true, true, true, false}}, {kAB, kO, {true, true, false, false}},
    {kO, kO, {false, false, false, true}},
};

constexpr BloodTestLabels kLabels[] = {
    {"性格", "检测双方的性格", "自己血型", "对方血型"},
    {"配血", "检测俩人能否互相输血", "献血者", "受血者"},
    {"遗传", "父母与子女的血型关系", "父亲血型", "母亲血型"},
};

bool IsType(int t) { return t >= 0 && t < BloodTypes::kCount; }

std::string Name(int t) { return std::string(BloodTypes::Names[static_cast<std::size_t>(t)]); }

// A heading followed by "X型," for every type of `types` in the order A, B,
// AB, O, the last "," becoming "。".
std::string TypeList(std::string_view heading, const std::array<bool, 4>& types, bool wanted) {
  std::string line(heading);
  bool any = false;
  for (int t = 0; t < BloodTypes::kCount; ++t) {
    if (types[static_cast<std::size_t>(t)] != wanted) continue;
    line += Name(t) + "型,";
    any = true;
  }
  if (any) line.replace(line.size() - 1, 1, "。");
  return line;
}

}  // namespace

const BloodTestLabels& LabelsOf(BloodTest test) { return kLabels[static_cast<int>(test)]; }

bool CanGiveBlood(int giver, int receiver) {
  return IsType(giver) && IsType(receiver) && kTransfusion[giver][receiver];
}

std::array<bool, BloodTypes::kCount> PossibleChildTypes(int parent1, int parent2) {
  for (const Inheritance& row : kInheritance)
    if ((row.parent1 == parent1 && row.parent2 == parent2) || (row.parent1 == parent2 && row.parent2 == parent1))
      return row.possible;
  return {};
}

std::string BloodTestAnswer(BloodTest test, int first, int second, const TextCatalogue& catalogue) {
  if (!IsType(first) || !IsType(second)) return {};
  switch (test) {
    case BloodTest::Character: {
      const int relation = 10 * std::min(first, second) + std::max(first, second) + 11;
      return "☆自己-" + std::string(catalogue.T(first + 1)) + "\n\n" + "★对方-" + std::string(catalogue.T(second + 1)) +
             "\n\n" + "※双方关系-" + std::string(catalogue.T(relation));
    }
    case BloodTest::Transfusion:
      return CanGiveBlood(first, second) ? "★匹配成功:" + Name(first) + "型可以输给" + Name(second) + "型!"
                                         : "▲警告:" + Name(first) + "型不能输给" + Name(second) + "型!";
    case BloodTest::Inheritance: {
      const auto possible = PossibleChildTypes(first, second);
      return TypeList("★子女可能血型:", possible, true) + "\n\n" + TypeList("▲子女不可能血型:", possible, false);
    }
  }
  return {};
}

bool BloodTypeTest::SelectFirst(int type) {
  if (!IsType(type)) return false;
  first_ = type;
  return true;
}

bool BloodTypeTest::SelectSecond(int type) {
  if (!IsType(type)) return false;
  second_ = type;
  return true;
}
