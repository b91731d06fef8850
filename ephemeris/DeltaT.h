// ΔT = TT − UT: how far Terrestrial Time, the uniform time of the theories,
// runs ahead of Universal Time, the time of the Earth's rotation and of the
// clocks. Seconds of time.
//
// To 2011: the polynomial expressions of Espenak and Meeus (Five Millennium
// Canon of Solar Eclipses, NASA/TP-2006-214141, 2006), which follow the
// observed values (Morrison and Stephenson 2004; IERS) to about a second from
// 1800 on. Their extrapolation beyond 2005 runs ahead of what was observed
// since (by 5 s in 2025), so from 2011, where the two meet within 0.05 s, ΔT
// follows the long-term model of the Earth's rotation of Stephenson, Morrison
// and Hohenkerk (Proc. R. Soc. A 472: 20160404, 2016): the excess length of
// day 1.78 ms per century from 1825.0 less a 1500-year oscillation of 4 ms,
// integrated from ΔT = 68.041 s at 2016.0, the end of their fit to the
// observations — as HM Nautical Almanac Office extrapolates it. Earlier years
// than 1800 take the 1800 piece; the model holds to 2200 and beyond.
#pragma once

// ΔT in seconds of time for a decimal year (2000.0 is the start of 2000).
double DeltaTSeconds(double decimalYear);

// The decimal year of a Julian date: 2000.0 at 2000-01-01 0h, years of
// 365.2425 days (the mean Gregorian year).
double DecimalYearOfJulianDate(long double julianDate);

// The Terrestrial Time Julian date of a Universal Time Julian date.
long double TerrestrialTime(long double julianDateUt);
