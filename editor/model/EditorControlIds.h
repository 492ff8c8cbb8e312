/*
 * Names the editor's control numbers as compile-time constants, which the combo tables and the
 * display state use as keys. The groups share one range of keys, so a number must not occur twice.
 * The lock lists in the display state's source repeat many of these numbers as plain figures and
 * have to change with them. Text numbers are a separate range: 1094 is Studio here and the text
 * "None" in the combo tables.
 */
#pragma once
// The numbers of the movie editor's controls that hold a field. The model
// keeps each control's text, check state and combo selection under its
// number; the window binds its widgets by the same numbers.
namespace EditorId {
// Edits.
inline constexpr int Title = 1022;
inline constexpr int AlsoKnownAs = 1082;
inline constexpr int Studio = 1094;
inline constexpr int Year = 1023;
// Total minutes, or Hours with MinutesPart: the setting ShowDurationInHoursMinutes decides which
// form is visible.
inline constexpr int Minutes = 1080;
inline constexpr int Hours = 1123;
inline constexpr int MinutesPart = 1127;
inline constexpr int Country = 1079;
// ComboControlId returns this number for the resolution combo, so it has no second constant among
// the combo boxes.
inline constexpr int Resolution = 1256; // editable combo
inline constexpr int Location = 1131;
inline constexpr int DiscCount = 1089;
inline constexpr int Certification = 1111;
inline constexpr int Trailer = 1099;
inline constexpr int CustomNumber = 1149;
inline constexpr int Plot = 1063;
inline constexpr int Tagline = 1052;
inline constexpr int WebLink = 1103;
inline constexpr int Comments = 1066;
inline constexpr int Price = 1132;
inline constexpr int FileSize = 1151;
inline constexpr int EanUpc = 1162;
inline constexpr int CustomField1 = 1154;
inline constexpr int CustomField2 = 1153;
inline constexpr int PlayCount = 1095;
inline constexpr int DateAdded = 1081;
inline constexpr int LastPlayed = 1100;
// Shows the TMDb id, else the IMDb id, until the user types something here.
inline constexpr int SearchId = 1207;

// Display texts.
inline constexpr int GenresText = 1254;
inline constexpr int DirectorsText = 1432;
inline constexpr int WritersText = 1433;
inline constexpr int ComposersText = 1434;
inline constexpr int SpokenLanguagesText = 1239;
inline constexpr int SubtitleLanguagesText = 1244;
inline constexpr int AudioStreamsText = 1238;
inline constexpr int AwardsText = 1248;
inline constexpr int ImdbRatingText = 1293;
inline constexpr int UserRatingText = 1296;
inline constexpr int SeasonLabel = 1216;
inline constexpr int CollectionName = 1568;
inline constexpr int Top250Text = 1251;
inline constexpr int CurrencySymbol = 1144;

// Check boxes.
inline constexpr int TVSeries = 1083;
inline constexpr int WishList = 1142;
inline constexpr int Own = 1143;
inline constexpr int ShortList = 1146;
// Must stay out of LockedControls, or checking it would disable the box that unlocks the record.
inline constexpr int Locked = 1147;
inline constexpr int Favourite = 1145;
inline constexpr int Menu = 1044;
inline constexpr int Extras = 1014;
// SideBySide, TwoDAndThreeD and OverUnder are enabled only while this is checked on an editable
// record.
inline constexpr int ThreeD = 1086;
inline constexpr int SideBySide = 1087;
inline constexpr int TwoDAndThreeD = 1088;
inline constexpr int DBox = 1090;
inline constexpr int OverUnder = 1096;
inline constexpr int Trailers = 1017;
inline constexpr int Commentary = 1019;
inline constexpr int AlternativeEndings = 1020;
inline constexpr int CutScenes = 1021;
inline constexpr int BehindTheScenes = 1024;

// Combo boxes.
inline constexpr int SourceCombo = 1116;
inline constexpr int ServiceCombo = 1158;
inline constexpr int CinemaCombo = 1182;
inline constexpr int FrameRateCombo = 1166;
inline constexpr int HdrCombo = 1160;
inline constexpr int BitDepthCombo = 1168;
inline constexpr int VideoSystemCombo = 1138;
inline constexpr int RegionCombo = 1136;
inline constexpr int VersionCombo = 1084;
inline constexpr int StatusCombo = 1093;
inline constexpr int MediumCombo = 1117;
inline constexpr int CaseCombo = 1121;
inline constexpr int AspectRatioCombo = 1119;
inline constexpr int CodecCombo = 1120;
inline constexpr int ContainerCombo = 1129;
inline constexpr int ColourCombo = 1189;
} // namespace EditorId
