/*
 * Maps the Settings structure to and from the INI settings file. LoadSettings starts from
 * DefaultSettings and then overrides each field from the file, clamping or rejecting values out of
 * range so that a damaged key falls back to a default. Each Save function goes through Update,
 * which loads the current file, writes only its own keys and saves the file back. Keys written by
 * other Save functions and lines IniFile does not understand therefore survive. The rest are
 * helpers shared with callers: address presets, colour-number conversion, separator checks and
 * name tables for the enums.
 */
#include "base/settings.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "base/comma_text.h"
#include "base/ini_file.h"

namespace vudad {

namespace {

// Section names in the settings file; IniFile compares them without regard to case, so an existing
// file may spell them in another case.
const QString kBestanden = QStringLiteral("bestanden");
const QString kVUDad = QStringLiteral("VUDad");
const QString kDatabase = QStringLiteral("database");
const QString kWoorden = QStringLiteral("woordenlijsten");
const QString kInternet = QStringLiteral("internet");
const QString kExcel = QStringLiteral("Excel");
const QString kThemes = QStringLiteral("themes");
const QString kTemplaten = QStringLiteral("templaten");
const QString kRecent = QStringLiteral("recente_databanken");
const QString kSplitters = QStringLiteral("splitters");

// Separators that would break the delimited files: control characters, the quote, plus and
// minus, letters and digits (they occur inside the values), and anything outside ASCII (only
// 7 bits are kept when the code is read back).
bool IsUsableSeparator(QChar c) {
  const char16_t u = c.unicode();
  // Only ASCII letters and digits need testing here, because every other letter is already outside
  // 32..126. For example, ',' passes, while 'A', a tab or a non-ASCII character fails.
  const bool letterOrDigit = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
  return u >= 32 && u < 127 && u != '"' && u != '+' && u != '-' && !letterOrDigit;
}

// Colours are stored as colour numbers (see RgbFromColorNumber). The default is converted to that
// form, so a missing key gives `def` back unchanged, and a negative or too large number also gives
// `def`.
Rgb ReadColor(const IniFile& ini, const QString& key, Rgb def) {
  const int v = ini.ReadInteger(kDatabase, key, ColorNumberFromRgb(def));
  return v >= 0 && v <= 0xFFFFFF ? RgbFromColorNumber(v) : def;
}

void WriteColor(IniFile& ini, const QString& key, Rgb rgb) {
  ini.WriteInteger(kDatabase, key, ColorNumberFromRgb(rgb));
}

// The two method keys decide which preset supplies the address defaults. Only when FSurlMeth or
// RAurlMeth is in the file are the related addresses read; otherwise the values from
// DefaultSettings stay. It takes `path` because a stale wwwRA is removed from the file itself.
void ReadInternet(IniFile& ini, const QString& path, Settings& s) {
  if (ini.ValueExists(kInternet, "FSurlMeth")) {
    const int m = ini.ReadInteger(kInternet, "FSurlMeth", 0);
    // A method outside 0..1 becomes 0, so the preset lookup always gets a known method.
    s.fsUrlMeth = (m == 0 || m == 1) ? m : 0;
    const auto preset = FamilySearchPreset(s.fsUrlMeth);
    s.wwwFS = ini.ReadString(kInternet, "wwwFS", preset[0]);
    s.wwwFSdas1 = ini.ReadString(kInternet, "wwwFSdas1", preset[1]);
    s.wwwFSdas2 = ini.ReadString(kInternet, "wwwFSdas2", preset[2]);
    s.wwwFSviewer = ini.ReadString(kInternet, "wwwFSviewer", preset[3]);
  }
  if (ini.ValueExists(kInternet, "RAurlMeth")) {
    const int m = ini.ReadInteger(kInternet, "RAurlMeth", 0);
    s.raUrlMeth = (m >= 0 && m <= 2) ? m : 0;
    if (s.raUrlMeth != 2 && ini.ValueExists(kInternet, "wwwRA")) {
      // An address of its own is only kept while the method uses it.
      ini.DeleteKey(kInternet, "wwwRA");
      (void)ini.Save(path);
    }
    // Methods 0 and 1 always use their preset address, whatever the file holds; only method 2
    // reads wwwRA from the file, and it takes its image-location default from the method-0 preset.
    const auto preset = StateArchivesPreset(s.raUrlMeth == 1 ? 1 : 0);
    s.wwwRA = s.raUrlMeth == 2 ? ini.ReadString(kInternet, "wwwRA", preset[0]) : preset[0];
    s.raImgLocation = ini.ReadString(kInternet, "RAimgLocation", preset[1]);
  }
  s.wwwQVZ = ini.ReadString(kInternet, "wwwQVZ", s.wwwQVZ);
  const int timeOut = ini.ReadInteger(kInternet, "beeld_time_out", s.beeldTimeOut);
  // The timeout is taken only within 1..3600; anything else, including 0 or a negative number,
  // becomes 5, not the earlier value.
  s.beeldTimeOut = (timeOut >= 1 && timeOut <= 3600) ? timeOut : 5;
}

}  // namespace

// Moves `path` to the front, dropping an earlier copy so that it appears once, then trims the list
// to kMaxRecentDatabases. The comparison is exact, so paths that differ in case or surrounding
// blanks are kept apart; a blank path is ignored.
void RememberRecentDatabase(Settings& s, const QString& path) {
  if (path.trimmed().isEmpty()) return;
  s.recentDatabases.removeAll(path);
  s.recentDatabases.prepend(path);
  while (s.recentDatabases.size() > kMaxRecentDatabases) s.recentDatabases.removeLast();
}

namespace {

void WriteTheme(IniFile& ini, const Settings& s) {
  ini.WriteString(kThemes, "name", ThemeName(s.theme));
  ini.WriteBool(kThemes, "black", s.black);
}

// Paths are stored trimmed.
void WritePaths(IniFile& ini, const Settings& s) {
  ini.WriteString(kBestanden, "database", s.database.trimmed());
  ini.WriteString(kBestanden, "temp_path", s.tempPath.trimmed());
  ini.WriteString(kBestanden, "write_excel_path", s.writeExcelPath.trimmed());
}

// Read-modify-write of the settings file. When Load fails (unreadable or oversized file), `write`
// is never called, nothing is saved and that failure is returned. A missing file loads as empty,
// so the first save creates it.
template <typename Fn>
Status Update(const QString& path, Fn write) {
  IniFile ini;
  if (Status s = ini.Load(path); !s.ok()) return s;
  write(ini);
  return ini.Save(path);
}

}  // namespace

// The file lives beside the program when that folder exists and is writable. Otherwise it goes
// under $XDG_CONFIG_HOME/VUDad, or ~/.config/VUDad when that variable is empty or relative.
// IniFile::Save creates the folder.
QString SettingsFilePath(const QString& executableDir) {
  const QFileInfo dir(executableDir);
  if (!executableDir.isEmpty() && dir.isDir() && dir.isWritable())
    return QDir(executableDir).filePath(QString::fromLatin1(kSettingsFileName));
  QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + "/.config";
  return QDir(base).filePath(QStringLiteral("VUDad/") + QString::fromLatin1(kSettingsFileName));
}

// Machine-dependent defaults come from `env`. The window starts at 80% of the work-area width and
// 90% of its height, rounded; for example, 1920 x 1040 gives 1536 x 936. programDir is joined by
// plain concatenation, so it must end in a separator.
Settings DefaultSettings(const SettingsEnvironment& env) {
  Settings s;
  s.database = env.programDir + "Merovald.mdb";
  s.tempPath = env.tempDir;
  s.helpFile = QStringLiteral("VUDad.chm");
  s.writeExcelPath = env.programDir;
  s.windowWidth = int(std::lround(0.8 * env.workAreaWidth));
  s.windowHeight = int(std::lround(0.9 * env.workAreaHeight));
  s.accentGroups = SplitCommaText(QString::fromUtf8(kDefaultAccentGroups));
  s.uitzHoofdletter = SplitCommaText(QString::fromUtf8(kDefaultSingleNames));
  const auto fs = FamilySearchPreset(0);
  s.wwwFS = fs[0];
  s.wwwFSdas1 = fs[1];
  s.wwwFSdas2 = fs[2];
  s.wwwFSviewer = fs[3];
  const auto ra = StateArchivesPreset(0);
  s.wwwRA = ra[0];
  s.raImgLocation = ra[1];
  return s;
}

// `out` is reset to the defaults first, so after a failed Load the caller still holds defaults
// along with the failure. Most keys are read with the current field as default, so an absent key
// leaves the default in place.
Status LoadSettings(const QString& path, const SettingsEnvironment& env, Settings& out) {
  out = DefaultSettings(env);
  IniFile ini;
  if (Status s = ini.Load(path); !s.ok()) return s;
  Settings& s = out;

  s.database = ini.ReadString(kBestanden, "database", s.database);
  s.tempPath = ini.ReadString(kBestanden, "temp_path", s.tempPath);
  s.helpFile = ini.ReadString(kBestanden, "help_file", s.helpFile);
  s.writeExcelPath = ini.ReadString(kBestanden, "write_excel_path", s.writeExcelPath);

  s.fullScreen = ini.ReadBool(kVUDad, "full_screen", s.fullScreen);
  // def_page falls back to 0, not to the field, when it is missing or outside 0..2.
  s.defPage = ini.ReadInteger(kVUDad, "def_page", 0);
  if (s.defPage < 0 || s.defPage > 2) s.defPage = 0;
  s.buttonsRight = ini.ReadBool(kVUDad, "buttons_right", s.buttonsRight);
  s.showLog = ini.ReadBool(kVUDad, "show_log", s.showLog);
  // A stored size is used only when it is positive, and it is capped to the work area when that is
  // known. For example, width 2500 on a 1920-wide area becomes 1920, while 0 or a negative value
  // keeps the default.
  const int w = ini.ReadInteger(kVUDad, "window_width", s.windowWidth);
  const int h = ini.ReadInteger(kVUDad, "window_height", s.windowHeight);
  if (w > 0) s.windowWidth = env.workAreaWidth > 0 ? std::min(w, env.workAreaWidth) : w;
  if (h > 0) s.windowHeight = env.workAreaHeight > 0 ? std::min(h, env.workAreaHeight) : h;
  // Missing positions stay kNoPosition, which SaveOnClose checks before writing a position.
  s.windowLeft = ini.ReadInteger(kVUDad, "window_left", kNoPosition);
  s.windowTop = ini.ReadInteger(kVUDad, "window_top", kNoPosition);
  // Recent databases are stored under keys 1..kMaxRecentDatabases. Blank entries are skipped, and
  // duplicates are kept once in key order.
  for (int i = 1; i <= kMaxRecentDatabases; ++i) {
    const QString recent = ini.ReadString(kRecent, QString::number(i), QString()).trimmed();
    if (!recent.isEmpty() && !s.recentDatabases.contains(recent)) s.recentDatabases.append(recent);
  }
  // Each splitter key holds comma-separated sizes. Parts that are not integers in 0..100000 are
  // dropped, and the entry is kept only with 2 to 16 sizes left; for example, "200,x,300" gives
  // {200, 300}.
  for (const QString& name : ini.ReadSection(kSplitters)) {
    QList<int> sizes;
    for (const QString& part : ini.ReadString(kSplitters, name, QString()).split(QLatin1Char(','))) {
      bool ok = false;
      const int v = part.trimmed().toInt(&ok);
      if (ok && v >= 0 && v <= 100000) sizes.append(v);
    }
    if (sizes.size() >= 2 && sizes.size() <= 16) s.splitters.insert(name, sizes);
  }
  s.showExcelEx = ini.ReadBool(kVUDad, "show_ExcelEx", s.showExcelEx);
  s.showStats = ini.ReadBool(kVUDad, "show_Stats", s.showStats);
  s.showGraph = ini.ReadBool(kVUDad, "show_graph", s.showGraph);
  s.showVerbanden = ini.ReadBool(kVUDad, "show_verbanden", s.showVerbanden);
  s.showDetail = ini.ReadBool(kVUDad, "show_detail", s.showDetail);
  s.showMap = ini.ReadBool(kVUDad, "show_map", s.showMap);
  s.showAanpassingen = ini.ReadBool(kVUDad, "show_aanpassingen", s.showAanpassingen);
  s.showVerduidelijking = ini.ReadBool(kVUDad, "show_verduidelijking", s.showVerduidelijking);
  s.gemListBox = ini.ReadBool(kVUDad, "gemListBox", s.gemListBox);
  s.gebPlaats = ini.ReadBool(kVUDad, "gebPlaats", s.gebPlaats);
  s.lokaliteit = ini.ReadBool(kVUDad, "lokaliteit", s.lokaliteit);
  s.zoekInBS = ini.ReadBool(kVUDad, "zoek_in_BS", s.zoekInBS);
  s.zoekInPR = ini.ReadBool(kVUDad, "zoek_in_PR", s.zoekInPR);
  s.zoekInIM = ini.ReadBool(kVUDad, "zoek_in_IM", s.zoekInIM);
  s.closeAdvSearch = ini.ReadBool(kVUDad, "close_advsearch", s.closeAdvSearch);
  // A negative stored role becomes 0. defRolRead remembers the loaded value so that SaveOptions
  // writes def_rol only after it has changed.
  s.defRol = std::max(0, ini.ReadInteger(kVUDad, "def_rol", s.defRol));
  s.defRolRead = s.defRol;
  s.titleMenu = ini.ReadBool(kVUDad, "title_menu", s.titleMenu);
  s.hideTabs = ini.ReadBool(kVUDad, "hide_tabs", s.hideTabs);
  s.similarSurn = ini.ReadFloat(kVUDad, "similar_surn", s.similarSurn);
  s.similarFirst = ini.ReadFloat(kVUDad, "similar_first", s.similarFirst);
  // The stored name is compared, ignoring case, with each known format name; an unknown name
  // leaves the default format.
  const QString format = ini.ReadString(kVUDad, "datum_formaat", DateFormatName(s.datumFormaat));
  for (TDateFormats f : {TDateFormats::dtUndefined, TDateFormats::dtNBNlang,
                         TDateFormats::dtNBNkort, TDateFormats::dtISO8601})
    if (format.compare(DateFormatName(f), Qt::CaseInsensitive) == 0) s.datumFormaat = f;
  s.formaatVragen = ini.ReadBool(kVUDad, "formaat_vragen", s.formaatVragen);

  // Only the low 7 bits of the stored code count.
  const QChar sep(char16_t(ini.ReadInteger(kDatabase, "separator", 59) & 0x7F));
  // Because of the mask, a stored 300 keeps only 44. A code whose character IsUsableSeparator
  // refuses falls back to ';'.
  s.separator = IsUsableSeparator(sep) ? sep : QLatin1Char(';');
  s.showHash = ini.ReadBool(kDatabase, "show_hash", s.showHash);
  s.uniek = ini.ReadBool(kDatabase, "uniek", s.uniek);
  s.unionSearch = ini.ReadBool(kDatabase, "union", s.unionSearch);
  // A missing key gives the built-in list; DefaultSettings filled the field from the same list.
  s.accentGroups = SplitCommaText(
      ini.ReadString(kDatabase, "accent_groepen", QString::fromUtf8(kDefaultAccentGroups)));
  s.toonWaarschuwing1 = ini.ReadBool(kDatabase, "toon_waarschuwing1", s.toonWaarschuwing1);
  s.toonWaarschuwing2 = ini.ReadBool(kDatabase, "toon_waarschuwing2", s.toonWaarschuwing2);
  s.toonWaarschuwing3 = ini.ReadBool(kDatabase, "toon_waarschuwing3", s.toonWaarschuwing3);
  s.gebKleur = ReadColor(ini, "geb_kleur", s.gebKleur);
  s.huwKleur = ReadColor(ini, "huw_kleur", s.huwKleur);
  s.ovlKleur = ReadColor(ini, "ovl_kleur", s.ovlKleur);
  s.grafiekOrient = ini.ReadInteger(kDatabase, "grafiek_orient", s.grafiekOrient);
  s.balkBreedte = ini.ReadInteger(kDatabase, "balk_breedte", s.balkBreedte);
  s.dataKleur = ReadColor(ini, "data_kleur", s.dataKleur);
  s.geendataInKleur = ReadColor(ini, "geendata_in_kleur", s.geendataInKleur);
  s.geendataOutKleur = ReadColor(ini, "geendata_out_kleur", s.geendataOutKleur);
  s.nietInDbKleur = ReadColor(ini, "niet_in_db_kleur", s.nietInDbKleur);
  // Lightness bounds are clamped into 0..100.
  s.minLicht = std::clamp(ini.ReadInteger(kDatabase, "min_licht", s.minLicht), 0, 100);
  s.maxLicht = std::clamp(ini.ReadInteger(kDatabase, "max_licht", s.maxLicht), 0, 100);
  // An aspect that is zero, negative or not a number keeps the default.
  const double aspect = ini.ReadFloat(kDatabase, "aspect", s.aspect);
  if (aspect > 0) s.aspect = aspect;
  s.keepAspect = ini.ReadBool(kDatabase, "keep_aspect", s.keepAspect);
  s.absSchaal = ini.ReadBool(kDatabase, "abs_schaal", s.absSchaal);
  s.autoSchaal = ini.ReadBool(kDatabase, "auto_schaal", s.autoSchaal);

  s.uitzHoofdletter = SplitCommaText(
      ini.ReadString(kWoorden, "uitz_hoofdletter", QString::fromUtf8(kDefaultSingleNames)));

  // May delete a stale wwwRA key and save the file at once; a failed save there is ignored.
  ReadInternet(ini, path, s);

  s.excelDebug = ini.ReadBool(kExcel, "Debug", s.excelDebug);
  s.negeerBlancoAkteNr = ini.ReadBool(kExcel, "Negeer_blanco_AkteNr", s.negeerBlancoAkteNr);

  // Only the name thDark, in any case, selects the dark theme; a missing or unknown name gives the
  // system theme.
  s.theme = ini.ReadString(kThemes, "name", "").compare("thDark", Qt::CaseInsensitive) == 0
                ? TQVZTheme::thDark
                : TQVZTheme::thSystem;
  s.black = ini.ReadBool(kThemes, "black", s.black);

  // A missing template key gives an empty template, not a kept default.
  for (size_t i = 0; i < kTemplateKeys.size(); ++i)
    s.templates[i] = ini.ReadString(kTemplaten, kTemplateKeys[i], QString());
  return Status::Ok();
}

// def_rol is written only when it has changed since loading. wwwRA is stored only for method 2 and
// removed otherwise, which matches what ReadInternet accepts.
Status SaveOptions(const QString& path, const Settings& s) {
  return Update(path, [&](IniFile& ini) {
    WriteTheme(ini, s);
    WritePaths(ini, s);
    ini.WriteBool(kExcel, "Debug", s.excelDebug);
    ini.WriteBool(kExcel, "Negeer_blanco_AkteNr", s.negeerBlancoAkteNr);

    ini.WriteBool(kVUDad, "full_screen", s.fullScreen);
    ini.WriteInteger(kVUDad, "def_page", s.defPage);
    ini.WriteBool(kVUDad, "buttons_right", s.buttonsRight);
    ini.WriteBool(kVUDad, "show_log", s.showLog);
    ini.WriteBool(kVUDad, "show_ExcelEx", s.showExcelEx);
    ini.WriteBool(kVUDad, "show_Stats", s.showStats);
    ini.WriteBool(kVUDad, "show_graph", s.showGraph);
    ini.WriteBool(kVUDad, "show_verbanden", s.showVerbanden);
    ini.WriteBool(kVUDad, "show_detail", s.showDetail);
    ini.WriteBool(kVUDad, "show_map", s.showMap);
    ini.WriteBool(kVUDad, "show_aanpassingen", s.showAanpassingen);
    ini.WriteBool(kVUDad, "show_verduidelijking", s.showVerduidelijking);
    ini.WriteBool(kVUDad, "gemListBox", s.gemListBox);
    ini.WriteBool(kVUDad, "gebPlaats", s.gebPlaats);
    ini.WriteBool(kVUDad, "lokaliteit", s.lokaliteit);
    ini.WriteBool(kVUDad, "zoek_in_BS", s.zoekInBS);
    ini.WriteBool(kVUDad, "zoek_in_PR", s.zoekInPR);
    ini.WriteBool(kVUDad, "zoek_in_IM", s.zoekInIM);
    ini.WriteBool(kVUDad, "close_advsearch", s.closeAdvSearch);
    if (s.defRol != s.defRolRead) ini.WriteInteger(kVUDad, "def_rol", s.defRol);
    ini.WriteBool(kVUDad, "title_menu", s.titleMenu);
    ini.WriteBool(kVUDad, "hide_tabs", s.hideTabs);
    ini.WriteFloat(kVUDad, "similar_surn", s.similarSurn);
    ini.WriteFloat(kVUDad, "similar_first", s.similarFirst);
    ini.WriteString(kVUDad, "datum_formaat", DateFormatName(s.datumFormaat));
    ini.WriteBool(kVUDad, "formaat_vragen", s.formaatVragen);

    // The separator is stored as its character code; LoadSettings keeps only its low 7 bits.
    ini.WriteInteger(kDatabase, "separator", s.separator.unicode());
    ini.WriteBool(kDatabase, "show_hash", s.showHash);
    ini.WriteBool(kDatabase, "uniek", s.uniek);
    ini.WriteBool(kDatabase, "union", s.unionSearch);
    ini.WriteString(kDatabase, "accent_groepen", JoinCommaText(s.accentGroups));
    ini.WriteString(kWoorden, "uitz_hoofdletter", JoinCommaText(s.uitzHoofdletter));

    ini.WriteString(kInternet, "wwwQVZ", s.wwwQVZ.trimmed());
    ini.WriteString(kInternet, "wwwFS", s.wwwFS.trimmed());
    ini.WriteString(kInternet, "wwwFSdas1", s.wwwFSdas1.trimmed());
    ini.WriteString(kInternet, "wwwFSdas2", s.wwwFSdas2.trimmed());
    ini.WriteString(kInternet, "wwwFSviewer", s.wwwFSviewer.trimmed());
    ini.WriteInteger(kInternet, "FSurlMeth", s.fsUrlMeth);
    ini.WriteInteger(kInternet, "RAurlMeth", s.raUrlMeth);
    if (s.raUrlMeth == 2)
      ini.WriteString(kInternet, "wwwRA", s.wwwRA.trimmed());
    else
      ini.DeleteKey(kInternet, "wwwRA");
    ini.WriteString(kInternet, "RAimgLocation", s.raImgLocation.trimmed());
    ini.WriteInteger(kInternet, "beeld_time_out", s.beeldTimeOut);
  });
}

// The flags choose whether the window size and the graph and map colour groups are written at all.
// The position is written only when both coordinates are known, so a missing one leaves the stored
// pair alone.
Status SaveOnClose(const QString& path, const Settings& s, bool saveSize, bool saveGraphColours,
                   bool saveMapColours) {
  return Update(path, [&](IniFile& ini) {
    if (saveSize) {
      ini.WriteInteger(kVUDad, "window_width", s.windowWidth);
      ini.WriteInteger(kVUDad, "window_height", s.windowHeight);
      if (s.windowLeft != kNoPosition && s.windowTop != kNoPosition) {
        ini.WriteInteger(kVUDad, "window_left", s.windowLeft);
        ini.WriteInteger(kVUDad, "window_top", s.windowTop);
      }
    }
    WritePaths(ini, s);
    // Erasing first means a shorter list leaves no old higher-numbered keys. Keys are then written
    // from 1, most recent first.
    ini.EraseSection(kRecent);
    for (int i = 0; i < s.recentDatabases.size() && i < kMaxRecentDatabases; ++i)
      ini.WriteString(kRecent, QString::number(i + 1), s.recentDatabases[i]);
    // Splitter entries are only added or overwritten; names absent from s.splitters stay in the
    // file.
    for (auto it = s.splitters.cbegin(); it != s.splitters.cend(); ++it) {
      QStringList sizes;
      for (int v : it.value()) sizes << QString::number(v);
      ini.WriteString(kSplitters, it.key(), sizes.join(QLatin1Char(',')));
    }
    ini.WriteBool(kDatabase, "toon_waarschuwing1", s.toonWaarschuwing1);
    ini.WriteBool(kDatabase, "toon_waarschuwing2", s.toonWaarschuwing2);
    ini.WriteBool(kDatabase, "toon_waarschuwing3", s.toonWaarschuwing3);
    if (saveGraphColours) {
      WriteColor(ini, "geb_kleur", s.gebKleur);
      WriteColor(ini, "huw_kleur", s.huwKleur);
      WriteColor(ini, "ovl_kleur", s.ovlKleur);
      ini.WriteInteger(kDatabase, "grafiek_orient", s.grafiekOrient);
    }
    if (saveMapColours) {
      WriteColor(ini, "data_kleur", s.dataKleur);
      WriteColor(ini, "geendata_in_kleur", s.geendataInKleur);
      WriteColor(ini, "geendata_out_kleur", s.geendataOutKleur);
      WriteColor(ini, "niet_in_db_kleur", s.nietInDbKleur);
      ini.WriteInteger(kDatabase, "min_licht", s.minLicht);
      ini.WriteInteger(kDatabase, "max_licht", s.maxLicht);
      ini.WriteFloat(kDatabase, "aspect", s.aspect);
      ini.WriteBool(kDatabase, "keep_aspect", s.keepAspect);
      ini.WriteBool(kDatabase, "abs_schaal", s.absSchaal);
      ini.WriteBool(kDatabase, "auto_schaal", s.autoSchaal);
    }
  });
}

// Like the other Save functions below, this writes only its own keys, so the rest of the file
// stays as it was.
Status SaveTheme(const QString& path, const Settings& s) {
  return Update(path, [&](IniFile& ini) { WriteTheme(ini, s); });
}

Status SaveDateNotation(const QString& path, const Settings& s) {
  return Update(path, [&](IniFile& ini) {
    ini.WriteString(kVUDad, "datum_formaat", DateFormatName(s.datumFormaat));
    ini.WriteBool(kVUDad, "formaat_vragen", s.formaatVragen);
  });
}

Status SaveTemplates(const QString& path, const Settings& s) {
  return Update(path, [&](IniFile& ini) {
    for (size_t i = 0; i < kTemplateKeys.size(); ++i)
      ini.WriteString(kTemplaten, kTemplateKeys[i], s.templates[i].trimmed());
  });
}

std::array<QString, 4> FamilySearchPreset(int method) {
  const QString site = method == 1 ? QStringLiteral("https://familysearch.org/")
                                   : QStringLiteral("https://www.familysearch.org/");
  return {site, site + "das/v1/", site + "das/v2/", site + "pal:/MM9.3.1/"};
}

// Method 1 gives the zoomify/topview pair, and every other value the images pair. Entry 0 is the
// address, and entry 1 is the image location.
std::array<QString, 2> StateArchivesPreset(int method) {
  if (method == 1)
    return {QStringLiteral("https://search.arch.be/imageserver/zoomify"),
            QStringLiteral("https://search.arch.be/imageserver/topview.php")};
  return {QStringLiteral("https://search.arch.be/imageserver/images"),
          QStringLiteral("https://search.arch.be/imageserver/")};
}

// Combines the three search flags into one bit mask; for example, BS and IM on gives 0x02 | 0x20 =
// 0x22.
int SearchFamilyMask(const Settings& s) {
  return (s.zoekInBS ? 0x02 : 0) | (s.zoekInPR ? 0x04 : 0) | (s.zoekInIM ? 0x20 : 0);
}

// An item may carry more text after a '$'; only the trimmed part before it counts as a name, and
// empty results are skipped. For example, "abc$def" gives "abc".
QStringList SingleNames(const Settings& s) {
  QStringList names;
  for (const QString& item : s.uitzHoofdletter) {
    const QString word = item.section(QLatin1Char('$'), 0, 0).trimmed();
    if (!word.isEmpty()) names.append(word);
  }
  return names;
}

// Returns the reason a separator is refused, or an empty string when it is allowed. The first
// matching check chooses the message: quote, plus or minus; then a clash with `decimalPoint` or
// `groupSeparator`; then a letter or digit of any script; then any other character outside visible
// ASCII.
QString SeparatorRefusal(QChar c, const QString& decimalPoint, const QString& groupSeparator) {
  if (c == QLatin1Char('"') || c == QLatin1Char('+') || c == QLatin1Char('-'))
    return QStringLiteral("Het gebruik van het dubbele aanhalingsteken (\"), een plus- of een "
                          "minteken is niet toegelaten");
  if (QString(c) == decimalPoint || QString(c) == groupSeparator)
    return QStringLiteral("Dit letterteken komt overeen met het huidige decimaalteken of het "
                          "tekstscheidingsteken");
  if (c.isLetterOrNumber())
    return QStringLiteral("Een letter of een cijfer kan niet als scheidingsteken dienen");
  if (!IsUsableSeparator(c))
    return QStringLiteral("Alleen een zichtbaar teken uit de ASCII-tekenset kan als "
                          "scheidingsteken dienen");
  return {};
}

// Returns an empty QUrl unless the trimmed address parses in strict mode, has a host, and uses
// http or https in any case.
QUrl SafeWebUrl(const QString& address) {
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return {};
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return {};
  return url;
}

// Swaps the low and high bytes and drops bits above 24: 0x0000FF becomes 0xFF0000, and 0x123456
// becomes 0x563412. The swap is its own inverse, so ColorNumberFromRgb reuses it.
Rgb RgbFromColorNumber(int bgr) {
  const auto v = unsigned(bgr);
  return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

int ColorNumberFromRgb(Rgb rgb) { return int(RgbFromColorNumber(int(rgb & 0xFFFFFF))); }

// These names are the stored values of datum_formaat; a value outside the four cases gives
// "dtNBNlang".
QString DateFormatName(TDateFormats f) {
  switch (f) {
    case TDateFormats::dtUndefined: return QStringLiteral("dtUndefined");
    case TDateFormats::dtNBNlang: return QStringLiteral("dtNBNlang");
    case TDateFormats::dtNBNkort: return QStringLiteral("dtNBNkort");
    case TDateFormats::dtISO8601: return QStringLiteral("dtISO8601");
  }
  return QStringLiteral("dtNBNlang");
}

// Any theme other than thDark is stored as thSystem, matching how LoadSettings reads it back.
QString ThemeName(TQVZTheme t) {
  return t == TQVZTheme::thDark ? QStringLiteral("thDark") : QStringLiteral("thSystem");
}

}  // namespace vudad
