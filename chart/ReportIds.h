// The catalogue ids of the report's own sentences beyond the series the
// report reads by Sun sign, planet, aspect and house: the chart summary
// (5000–5999). Kept in one place so that the texts and the code that picks
// them stay in step; resources/catalogue/README.md lays the ranges out.
#pragma once

namespace ReportIds {

// The chart summary.
inline constexpr int kSunKeyword = 5000;        // + sign
inline constexpr int kMoonKeyword = 5020;       // + sign
inline constexpr int kAscendantKeyword = 5040;  // + sign
inline constexpr int kSunMoonSameSign = 5060;
inline constexpr int kSunMoonSameElement = 5061;
inline constexpr int kSunMoonSupporting = 5062;
inline constexpr int kSunMoonTension = 5063;
inline constexpr int kAscendantLikeSun = 5064;
inline constexpr int kAscendantUnlikeSun = 5065;
inline constexpr int kSunMoonOpposite = 5066;
inline constexpr int kSunMoonConjunctAcrossSigns = 5067;
inline constexpr int kSunMoonHarmonyAcrossElements = 5068;
inline constexpr int kDominantElement = 5100;   // + element
inline constexpr int kMissingElement = 5110;    // + element
inline constexpr int kDominantModality = 5120;  // + modality
inline constexpr int kMissingModality = 5130;   // + modality
inline constexpr int kBalancedElements = 5140;
inline constexpr int kBalancedModalities = 5141;
inline constexpr int kWeakElement = 5150;          // + element
inline constexpr int kWeakModality = 5160;         // + modality
inline constexpr int kLeadingElementPair = 5170;   // + pair (火土 火风 火水 土风 土水 风水)
inline constexpr int kLeadingModalityPair = 5180;  // + pair (本位固定 本位变动 固定变动)
inline constexpr int kHouseTopic = 5200;           // + house
inline constexpr int kPlanetKeyword = 5220;        // + body
inline constexpr int kPlanetOnAngle = 5240;        // + angle
inline constexpr int kNoPlanetOnAngle = 5244;
inline constexpr int kWeightSpread = 5245;
inline constexpr int kWeightInStellium = 5246;
inline constexpr int kClosestAspectsNote = 5260;
inline constexpr int kNoAspectInChart = 5261;
inline constexpr int kNoAspectLine = 5270;
inline constexpr int kNoBloodType = 5280;
inline constexpr int kNearBoundary = 5300;  // + SensitivePoint
inline constexpr int kAscendantSensitive = 5310;
inline constexpr int kAscendantSteady = 5311;
inline constexpr int kAscendantUnsteady = 5312;
inline constexpr int kLateZiHour = 5320;
inline constexpr int kZiHourByClockOnly = 5321;

}  // namespace ReportIds
