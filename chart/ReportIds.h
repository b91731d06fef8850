// The catalogue ids of the report's own sentences beyond the series the
// report reads by Sun sign, planet, aspect and house: the chart summary
// (5000–5999), the reading of the chart (6000–6999) and of its points
// (8000–8499). Kept in one place so
// that the texts and the code that picks them stay in step;
// resources/catalogue/README.md lays the ranges out, and kRequiredSeries
// lists every id the report may look up, which the catalogue's build checks.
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

// The reading: patterns.
inline constexpr int kGrandTrine = 6000;  // + element; 6004 mixed
inline constexpr int kTSquare = 6010;     // + modality; 6013 mixed
inline constexpr int kGrandCross = 6020;  // + modality; 6023 mixed
inline constexpr int kGrandTrineMixed = 6004;
inline constexpr int kTSquareMixed = 6013;
inline constexpr int kGrandCrossMixed = 6023;
inline constexpr int kKite = 6030;
inline constexpr int kYod = 6040;
inline constexpr int kPatternFocus = 6050;     // + body
inline constexpr int kStelliumInSign = 6060;   // + sign
inline constexpr int kStelliumInHouse = 6080;  // + house
inline constexpr int kNoPattern = 6098;
// Retrogrades and dignities.
inline constexpr int kRetrograde = 6100;  // + body, Mercury … Pluto
inline constexpr int kNoRetrograde = 6110;
inline constexpr int kRulerRetrograde = 6111;
inline constexpr int kSeventhRulerRetrograde = 6112;
inline constexpr int kTenthRulerRetrograde = 6113;
inline constexpr int kDomicile = 6120;   // + body
inline constexpr int kExalted = 6130;    // + body, Sun … Saturn
inline constexpr int kDetriment = 6140;  // + body
inline constexpr int kFall = 6150;       // + body, Sun … Saturn
inline constexpr int kNoDignity = 6160;
inline constexpr int kPlanetShortKeyword = 6170;  // + body
// House rulers.
inline constexpr int kFirstRulerInHouse = 6200;    // + house
inline constexpr int kSeventhRulerInHouse = 6220;  // + house
inline constexpr int kTenthRulerInHouse = 6240;    // + house
// Love and career.
inline constexpr int kVenusMars = 6300;       // + 4 × Venus's element + Mars's element
inline constexpr int kMoonNeeds = 6320;       // + element
inline constexpr int kDescendantSign = 6340;  // + sign
inline constexpr int kMidheavenSign = 6400;   // + sign
inline constexpr int kSaturnCareer = 6420;    // + house
// The nodes and the Moon's phase.
inline constexpr int kNorthNodeSign = 6500;   // + sign
inline constexpr int kNorthNodeHouse = 6520;  // + house
inline constexpr int kMoonPhase = 6600;       // + phase
inline constexpr int kPhaseConjunction = 6610;
inline constexpr int kPhaseSquare = 6611;
inline constexpr int kPhaseOpposition = 6612;
// Reading the report as one.
inline constexpr int kFirstBridge = 6700;
inline constexpr int kLastBridge = 6789;
inline constexpr int kReadingGuide = 6790;
inline constexpr int kSunSignNote = 6800;
inline constexpr int kWeightNote = 6801;
inline constexpr int kBloodTypeNote = 6802;

// The points: Chiron, Lilith and the Part of Fortune.
inline constexpr int kChironSign = 8000;    // + sign
inline constexpr int kChironHouse = 8020;   // + house
inline constexpr int kLilithSign = 8040;    // + sign
inline constexpr int kLilithHouse = 8060;   // + house
inline constexpr int kFortuneHouse = 8080;  // + house
inline constexpr int kPointsOpening = 8100;
inline constexpr int kChironMeaning = 8101;
inline constexpr int kLilithMeaning = 8102;
inline constexpr int kFortuneMeaning = 8103;
inline constexpr int kFortuneByDay = 8104;
inline constexpr int kFortuneByNight = 8105;
inline constexpr int kChironRetrograde = 8106;

// A run of ids the report may look up: first, first + step, … (count ids).
struct IdSeries {
  int first;
  int count;
  int step = 1;
};

// Every id of the summary and the reading that a report may look up. The
// dignities of the outer planets stop at domicile and detriment.
inline constexpr IdSeries kRequiredSeries[] = {
    {kSunKeyword, 12},
    {kMoonKeyword, 12},
    {kAscendantKeyword, 12},
    {kSunMoonSameSign, 9},
    {kDominantElement, 4},
    {kMissingElement, 4},
    {kDominantModality, 3},
    {kMissingModality, 3},
    {kBalancedElements, 2},
    {kWeakElement, 4},
    {kWeakModality, 3},
    {kLeadingElementPair, 6},
    {kLeadingModalityPair, 3},
    {kHouseTopic, 12},
    {kPlanetKeyword, 10},
    {kPlanetOnAngle, 4},
    {kNoPlanetOnAngle, 3},
    {kClosestAspectsNote, 2},
    {kNoAspectLine, 1},
    {kNoBloodType, 1},
    {kNearBoundary, 4},
    {kAscendantSensitive, 3},
    {kLateZiHour, 2},
    {kGrandTrine, 5},
    {kTSquare, 4},
    {kGrandCross, 4},
    {kKite, 1},
    {kYod, 1},
    {kPatternFocus, 10},
    {kStelliumInSign, 12},
    {kStelliumInHouse, 12},
    {kNoPattern, 1},
    {kRetrograde + 2, 8},
    {kNoRetrograde, 4},
    {kDomicile, 10},
    {kExalted, 7},
    {kDetriment, 10},
    {kFall, 7},
    {kNoDignity, 1},
    {kPlanetShortKeyword, 10},
    {kFirstRulerInHouse, 12},
    {kSeventhRulerInHouse, 12},
    {kTenthRulerInHouse, 12},
    {kVenusMars, 16},
    {kMoonNeeds, 4},
    {kDescendantSign, 12},
    {kMidheavenSign, 12},
    {kSaturnCareer, 12},
    {kNorthNodeSign, 12},
    {kNorthNodeHouse, 12},
    {kMoonPhase, 8},
    {kPhaseConjunction, 3},
    {kReadingGuide, 1},
    {kSunSignNote, 3},
    {kChironSign, 12},
    {kChironHouse, 12},
    {kLilithSign, 12},
    {kLilithHouse, 12},
    {kFortuneHouse, 12},
    {kPointsOpening, 7},
};

}  // namespace ReportIds
