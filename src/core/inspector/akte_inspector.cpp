/*
 * Builds the inspector's view of one akte as a list of rows. AkteInfo finds the record row by akte
 * ID, and AkteInfoByNumber finds it by instantie and record number through SelectByNumber; both
 * hand the row to RowBuilder. RowBuilder adds the head rows, then the persons of the record type,
 * then what hangs on the akte in side tables: source, remarks, partners or other persons,
 * correction marks, notes, links and a legend. Each row carries a key (the akte ID, or the ID of
 * its side row), and Corrections finds the rows a mark applies to by that key. The state kept in
 * the view lets RefreshAkte repeat the same look-up, and FindAkteIDs lists the IDs of the aktes
 * that match one number.
 */
#include "inspector/akte_inspector.h"

#include <algorithm>

#include "base/messages.h"
#include "base/user_port.h"
#include "catalog/catalogs.h"
#include "inspector/bound_select.h"
#include "inspector/correction_fields.h"
#include "inspector/image_links.h"
#include "inspector/link_caption.h"
#include "inspector/web_address.h"
#include "model/datum.h"
#include "model/indicators.h"
#include "model/person_role.h"
#include "model/record_type.h"
#include "model/tables.h"
#include "session/session.h"
#include "sql/database.h"

namespace vudad {

namespace {

const char* const kNotFoundByID = "De gegevens konden niet worden gelocaliseerd.";
const char* const kNotFoundByNumber = "De gevraagde gegevens zijn niet in de databank aanwezig.";
const char* const kSelectText = "Klik hier om de akte te (de)selecteren";
const char* const kCorrectedText = "Gecorrigeerd door Merovald";
const char* const kAddedText = "Niet in akte: toegevoegd door Merovald";

// Texts were once cut at this length when stored; a remark of exactly this length may have
// lost its end.
constexpr int kOldTextLimit = 255;

// aanTable of a correction of a partner or person row.
constexpr int kCorrectionPartner = 11;
constexpr int kCorrectionPerson = 15;

// These ranges rely on the order of the type values: the civil types run from etGeboorte to
// etOverlijden and the parish types from etDoop to etBegrafenis.
bool IsCivil(int type) { return type >= etGeboorte && type <= etOverlijden; }
bool IsParish(int type) { return type >= etDoop && type <= etBegrafenis; }
bool IsInMemoriam(int type) { return type == etRouwBrieven || type == etBidprenten; }
// Only these eight types are looked up. Any other type, such as grandparents or unknown, is
// reported as not found.
bool HasRecordTable(int type) { return IsCivil(type) || IsParish(type) || IsInMemoriam(type); }

QString KindCaption(int type) {
  switch (type) {
    case etGeboorte: return QStringLiteral("Geboorteakte");
    case etHuwelijk: return QStringLiteral("Huwelijksakte");
    case etOverlijden: return QStringLiteral("Overlijdensakte");
    case etDoop: return QStringLiteral("Doopakte");
    case etTrouw: return QStringLiteral("Huwelijksakte");
    case etBegrafenis: return QStringLiteral("Begrafenisakte");
    case etRouwBrieven: return QStringLiteral("Rouwbrief");
    case etBidprenten: return QStringLiteral("Bidprentje");
    default: return {};
  }
}

QString TableOf(int type) { return TableName(AkteTableOfType(type)); }
QString PrefixOf(int type) { return TablePrefix(AkteTableOfType(type)); }

// Reports status code 1 with the given text to the port, then returns it.
Status NotFound(UserPort& port, const char* text) {
  return Status::Error(1, QString::fromUtf8(text)).Report(port);
}

// Reads the record row of an akte of `type` found by number: first through the municipality
// index (the office's municipality is the akte's), then, when that finds nothing, over the
// whole table. `limit` 0 reads every match.
Status SelectByNumber(UserPort& port, Session& session, int type, int insID, PackedAkteNr akteNr,
                      const QString& columns, int limit, Query& out) {
  const QString t = TableOf(type), p = PrefixOf(type);
  // Ordering by ID means a limit of 1 picks the lowest ID among duplicates. A limit of 0 adds no
  // LIMIT clause.
  const QString tail = QStringLiteral(" ORDER BY %1ID").arg(p) +
                       (limit > 0 ? QStringLiteral(" LIMIT %1").arg(limit) : QString());
  const int gemID = session.catalogs().instanties.Gem(insID);
  // An instantie without a positive municipality ID skips the narrower query.
  if (gemID > 0) {
    const Status s = SelectBound(port, session.db(),
                                 QStringLiteral("SELECT %1 FROM %2 WHERE %3Gemeente=?1 AND %3Instantie=?2 AND %3AkteNr=?3")
                                         .arg(columns, t, p) + tail,
                                 {gemID, insID, akteNr}, out);
    // A failed query or any match ends the search here. Only an empty result falls through to the
    // query without the municipality condition.
    if (!s.ok() || out.RecordCount() > 0) return s;
  }
  return SelectBound(port, session.db(),
                     QStringLiteral("SELECT %1 FROM %2 WHERE %3Instantie=?1 AND %3AkteNr=?2").arg(columns, t, p) + tail,
                     {insID, akteNr}, out);
}

// Fills the rows of one akte from its record row.
class RowBuilder {
 public:
  // The builder keeps references only, so the record query and the view must outlive it.
  RowBuilder(UserPort& port, Session& session, const InspectorOptions& options, int type, const Query& record,
             AkteView& view)
      : port_(port), session_(session), catalogs_(session.catalogs()), options_(options), type_(type),
        record_(record), view_(view), prefix_(PrefixOf(type)) {}

  // The order matters. The state is set first because AkteID(), the default row key, reads it.
  // Head sets hasGemeente_ and sourceRow_, which Persons and Tails then read.
  Status Build() {
    const int id = Int("ID");
    view_.state.akteID = id;
    view_.state.akteType = type_;
    view_.state.akteInst = Int("Instantie");
    // An In Memoriam akte gets number 0, which also leaves out its number row, notes and links.
    view_.state.akteNr = IsInMemoriam(type_) ? 0 : Long("AkteNr");
    view_.aktePx = AktePx(view_.state.akteInst, type_);
    view_.canSelect = options_.canSelect;
    if (Status s = Head(); !s.ok()) return s;
    Persons();
    return Tails();
  }

 private:
  // --- the record row -------------------------------------------------------------------
  QString Column(const char* suffix) const { return prefix_ + QLatin1String(suffix); }
  // Every column is named as the table's prefix followed by the suffix, so one builder reads any
  // of the record tables.
  QString Text(const char* suffix) const { return record_.FieldText(Column(suffix)); }
  int Int(const char* suffix) const { return record_.FieldInt(Column(suffix)); }
  qint64 Long(const char* suffix) const { return record_.Field(Column(suffix)).toLongLong(); }
  TAkteField F(const char* suffix) const { return AkteFieldByName(Column(suffix)); }
  qint64 AkteID() const { return view_.state.akteID; }

  // --- rows -----------------------------------------------------------------------------
  InspectorRow& Add(TAkteField field, const QString& caption, const QString& value, qint64 key) {
    // The reference points into view_.rows and may not survive the next append. Callers set flags
    // on it at once.
    InspectorRow row;
    row.field = field;
    row.key = key;
    row.caption = caption;
    row.value = value;
    view_.rows.append(row);
    return view_.rows.last();
  }
  InspectorRow& Add(TAkteField field, const QString& caption, const QString& value) {
    return Add(field, caption, value, AkteID());
  }
  // A separator is a grey row with no field, caption or value, and key 0.
  void Separator() { Add(errUnknown, QString(), QString(), 0).grey = true; }
  void AddIfText(TAkteField field, const QString& caption, const QString& value) {
    if (!value.trimmed().isEmpty()) Add(field, caption, value);
  }

  // A person counts as named when either the surname or the first names is not blank.
  bool Named(const char* surname, const char* first) const {
    return !Text(surname).trimmed().isEmpty() || !Text(first).trimmed().isEmpty();
  }
  // A surname row in blue and the first-name row under it.
  void Name(const QString& caption, const char* surname, const char* first,
            InspectorImage image = InspectorImage::None) {
    // Only the surname row carries the caption. The first-name row under it gets a single blank
    // caption, so it reads as a continuation.
    InspectorRow& row = Add(F(surname), caption, Text(surname));
    row.blue = true;
    row.image = image;
    Add(F(first), QStringLiteral(" "), Text(first));
  }
  void OptionalName(const QString& caption, const char* surname, const char* first) {
    if (Named(surname, first)) Name(caption, surname, first);
  }
  void DateRow(const QString& caption, const char* column, bool optional = false) {
    const int value = Int(column);
    // For an optional date, 0 means no date and no row is added.
    if (optional && value == 0) return;
    Add(F(column), caption, DatumText(value, options_.dateNotation));
  }
  // A birth date, or an age ("Ouderdom") when the value is negative.
  void BirthOrAge(const char* column, bool optional = false) {
    const int value = Int(column);
    if (optional && value == 0) return;
    Add(F(column), value < 0 ? QStringLiteral("Ouderdom") : QStringLiteral("Geboortedatum"),
        DatumText(value, options_.dateNotation));
  }
  void TextRow(const QString& caption, const char* column, bool optional = false) {
    const QString value = Text(column);
    if (optional && value.trimmed().isEmpty()) return;
    Add(F(column), caption, value);
  }
  InspectorImage Gender() const {
    // 1 gives the male image, 2 the female image, and any other value the neutral person image.
    switch (Int("Geslacht")) {
      case 1: return InspectorImage::Male;
      case 2: return InspectorImage::Female;
      default: return InspectorImage::Person;
    }
  }

  // --- the head: kind, archive, collection, number, page, indexer, residence ---------------
  Status Head() {
    InspectorRow& header = Add(F("Hoofd"), KindCaption(type_),
                               options_.canSelect ? QString::fromUtf8(kSelectText) : QString());
    header.silver = true;
    // The head row shows the check image only when the view was built for a selected akte.
    if (view_.state.selected) header.image = InspectorImage::Check;

    const int gemID = Int("Gemeente");
    // A municipality counts only when its ID is positive and present in the catalog, so an ID the
    // catalog no longer holds is treated as none.
    hasGemeente_ = gemID > 0 && catalogs_.gemeenten.Position(gemID) >= 0;
    const int insID = view_.state.akteInst;
    const bool hasOffice = insID > 0 && catalogs_.instanties.Position(insID) >= 0;
    // An unknown instantie gives a default TInstantie, so the collection and parish reads below
    // see its default fields.
    view_.instantie = hasOffice ? catalogs_.instanties.Copy(insID) : TInstantie();
    const int vzmPos = hasOffice ? catalogs_.verzamelingen.Position(view_.instantie.insVerzameling) : -1;
    const bool inCollection = view_.instantie.insVerzameling > 0 && vzmPos >= 0;
    const TVerzameling collection = inCollection ? catalogs_.verzamelingen.Lijst[vzmPos] : TVerzameling();

    QString caption, value;
    // With a municipality, the caption is the register kind and the value is the municipality
    // name; In Memoriam types take the collection name as caption. Without one, the collection
    // name is the caption and the parish name of the instantie is the value.
    if (hasGemeente_) {
      caption = IsCivil(type_) ? QStringLiteral("Burgerlijke Stand")
                : IsParish(type_) ? QStringLiteral("Parochieregisters")
                                  : collection.vzmNaam;
      value = catalogs_.gemeenten.Naam(gemID);
    } else {
      caption = collection.vzmNaam;
      value = inCollection ? view_.instantie.insParNaam : QString();
      // A parish name of "$Blanco$" (trimmed, any case) is shown as an empty value.
      if (value.trimmed().compare(QLatin1String("$Blanco$"), Qt::CaseInsensitive) == 0) value.clear();
    }
    Add(F("Gemeente"), caption, value).grey = true;
    if (IsParish(type_)) {
      QString parish = view_.instantie.insParNaam;
      // The parish row falls back to the instantie's name, and to "Onbekend" when the instantie is
      // not in the catalog.
      if (parish.isEmpty()) parish = view_.instantie.insNaam;
      Add(F("Instantie"), QStringLiteral("Parochie"), hasOffice ? parish : QStringLiteral("Onbekend"));
    }
    if (inCollection) {
      // The collection gets its own row only when the municipality took the caption that would
      // otherwise hold its name.
      if (hasGemeente_) AddIfText(vzmNaam, QStringLiteral("Verzameling"), collection.vzmNaam);
      AddIfText(vzmEigenaar, hasGemeente_ ? QStringLiteral("Samengesteld door") : QStringLiteral("Eigenaar"),
                collection.vzmEigenaar);
      if (!collection.vzmAdres.trimmed().isEmpty()) {
        InspectorRow& row = Add(vzmAdres, QStringLiteral("Contactadres"), collection.vzmAdres);
        const CutAddress cut = CutWebAddress(collection.vzmAdres);
        // The address becomes a link only when a valid URL could be cut out of it.
        if (cut.url.isValid()) {
          row.link = RowLink::Web;
          row.url = cut.url;
        }
      }
      AddIfText(vzmDescr, QStringLiteral("Beschrijving"), collection.vzmDescription);
    }
    // Notes attach by number, so they are allowed only for numbered aktes outside collections.
    view_.notesAllowed = !IsInMemoriam(type_) && !inCollection && view_.state.akteNr != 0;

    if (!IsInMemoriam(type_) && view_.state.akteNr != 0)
      Add(F("AkteNr"), QStringLiteral("Aktenummer"), catalogs_.AkteNrText(insID, view_.state.akteNr));
    const QString blad = Text("BladNr");
    if (!blad.trimmed().isEmpty()) {
      Add(F("BladNr"), QStringLiteral("Bladnummer"), blad);
      // The page row was just appended, so its index is size − 1.
      if (!IsInMemoriam(type_))
        if (Status s = PageImages(int(view_.rows.size()) - 1); !s.ok()) return s;
    }
    if (IsInMemoriam(type_)) return Status::Ok();
    if (Int("Indicators") & aiBron) {
      // The indexer row is added empty here. Sources fills its value later through sourceRow_.
      Add(F("Bron"), QStringLiteral("Geïndexeerd door"), QString());
      sourceRow_ = int(view_.rows.size()) - 1;
    }
    const char* residence = IsCivil(type_) ? "Lokaliteit" : "Gehucht";
    QString label = catalogs_.tafels.Lokaliteit(Int("Tafel")).trimmed();
    // The residence caption is the tafel's own label when it has one, otherwise a default that
    // depends on the kind.
    if (label.isEmpty()) label = IsCivil(type_) ? QStringLiteral("Woonplaats") : QStringLiteral("Gehucht");
    TextRow(label, residence, true);
    Separator();
    return Status::Ok();
  }

  // The page row of a page text that names a film: the archive's logo, the value as a link,
  // the pages and images in view_.images.
  Status PageImages(int row) {
    const QString text = view_.rows[row].value;
    const BladNrText parsed = ParseBladNrText(text);
    // A page text that names no archive leaves the row plain.
    if (parsed.archive == kArchiveNone) return Status::Ok();
    Query film;
    // The film is looked up by reference, ignoring case. When no film is found the status is Ok
    // and the row stays plain.
    if (Status s = Select(QStringLiteral("SELECT * FROM DBmicrofilms WHERE micReferentie=?1 COLLATE NOCASE"),
                          {parsed.filmRef}, film);
        !s.ok() || film.RecordCount() == 0)
      return s;
    MicroFilm f;
    f.nummer = film.FieldText(QStringLiteral("micNummer"));
    // A begin of 0 or less becomes 1, and a negative page count becomes 0.
    f.begin = film.FieldInt(QStringLiteral("micBegin")) > 0 ? film.FieldInt(QStringLiteral("micBegin")) : 1;
    f.bladzijden = std::max(0, film.FieldInt(QStringLiteral("micBladzijden")));
    f.url = film.FieldText(QStringLiteral("micUrl"));
    view_.images = ImageLinksOf(parsed, f, options_.raUrlMeth);
    if (view_.images.Count() == 0) return Status::Ok();
    InspectorRow& r = view_.rows[row];
    r.image = view_.images.archive == kArchiveFamilySearch ? InspectorImage::FamilySearch
                                                          : InspectorImage::StateArchives;
    r.link = RowLink::Image;
    // The row's value is replaced by the display form built from the parsed text and the image
    // links.
    r.value = BladNrDisplay(text, parsed, view_.images, options_.showDSG);
    return Status::Ok();
  }

  // --- the persons of each record type --------------------------------------------------------
  void Persons() {
    // The order of the calls in each case is the order of the rows on screen.
    switch (type_) {
      case etGeboorte:
        Name(QStringLiteral("Kind"), "Naam", "Voornaam", Gender());
        DateRow(QStringLiteral("Geboortedatum"), "Datum");
        Add(F("Gemeente"), QStringLiteral("Geboorteplaats"),
            hasGemeente_ ? catalogs_.gemeenten.Naam(Int("Gemeente")) : QStringLiteral("Onbekend"));
        Name(QStringLiteral("Vader"), "NaamVader", "VoornaamVader");
        Name(QStringLiteral("Moeder"), "NaamMoeder", "VoornaamMoeder");
        OptionalName(QStringLiteral("Erkend door"), "NaamErkend", "VoornaamErkend");
        break;
      case etHuwelijk:
        DateRow(QStringLiteral("Huwelijksdatum"), "Datum");
        Name(QStringLiteral("Bruidegom"), "NaamMan", "VoornaamMan");
        BirthOrAge("GebDatumMan");
        TextRow(QStringLiteral("Geboorteplaats"), "GebPlaatsMan");
        Name(QStringLiteral("Vader"), "NaamVaderMan", "VoornaamVaderMan");
        Name(QStringLiteral("Moeder"), "NaamMoederMan", "VoornaamMoederMan");
        Name(QStringLiteral("Bruid"), "NaamVrouw", "VoornaamVrouw");
        BirthOrAge("GebDatumVrouw");
        TextRow(QStringLiteral("Geboorteplaats"), "GebPlaatsVrouw");
        Name(QStringLiteral("Vader"), "NaamVaderVrouw", "VoornaamVaderVrouw");
        Name(QStringLiteral("Moeder"), "NaamMoederVrouw", "VoornaamMoederVrouw");
        break;
      case etOverlijden:
        DateRow(QStringLiteral("Overlijdensdatum"), "Datum");
        Name(QStringLiteral("Overledene"), "Naam", "Voornaam", Gender());
        BirthOrAge("GebDatum");
        TextRow(QStringLiteral("Geboorteplaats"), "GebPlaats");
        Name(QStringLiteral("Vader"), "NaamVader", "VoornaamVader");
        Name(QStringLiteral("Moeder"), "NaamMoeder", "VoornaamMoeder");
        break;
      case etDoop:
        DateRow(QStringLiteral("Doopdatum"), "Datum");
        Name(QStringLiteral("Kind"), "Naam", "Voornaam", Gender());
        BirthOrAge("GebDatum", true);
        Name(QStringLiteral("Vader"), "NaamVader", "VoornaamVader");
        TextRow(QStringLiteral("Geboorteplaats"), "GebPlaatsVader", true);
        Name(QStringLiteral("Moeder"), "NaamMoeder", "VoornaamMoeder");
        TextRow(QStringLiteral("Geboorteplaats"), "GebPlaatsMoeder", true);
        OptionalName(QStringLiteral("Peter"), "NaamPeter", "VoornaamPeter");
        OptionalName(QStringLiteral("Meter"), "NaamMeter", "VoornaamMeter");
        break;
      case etTrouw: {
        // Marriages between partners of the same sex, as their workbook was marked.
        const bool partners = catalogs_.tafels.Indicators(Int("Tafel")) > 0 &&
                              (catalogs_.tafels.Indicators(Int("Tafel")) & 2) != 0;
        DateRow(QStringLiteral("Huwelijksdatum"), "Datum");
        Name(partners ? QStringLiteral("Partner 1") : QStringLiteral("Bruidegom"), "NaamMan", "VoornaamMan");
        TextRow(QStringLiteral("Geboorteplaats"), "GebPlaatsMan", true);
        Name(partners ? QStringLiteral("Partner 2") : QStringLiteral("Bruid"), "NaamVrouw", "VoornaamVrouw");
        TextRow(QStringLiteral("Geboorteplaats"), "GebPlaatsVrouw", true);
        break;
      }
      case etBegrafenis:
        DateRow(QStringLiteral("Begrafenisdatum"), "Datum");
        Name(QStringLiteral("Overledene"), "Naam", "Voornaam", Gender());
        DateRow(QStringLiteral("Overlijdensdatum"), "OvlDatum", true);
        TextRow(QStringLiteral("Geboorteplaats"), "Gebplaats", true);
        BirthOrAge("GebDatum", true);
        OptionalName(QStringLiteral("Vader"), "NaamVader", "VoornaamVader");
        OptionalName(QStringLiteral("Moeder"), "NaamMoeder", "VoornaamMoeder");
        break;
      case etRouwBrieven:
      case etBidprenten: {
        Separator();
        TextRow(QStringLiteral("Plaats van overlijden"), "OvlPlaats");
        DateRow(QStringLiteral("Overlijdensdatum"), "OvlDatum", true);
        Name(QStringLiteral("Overledene"), "Naam", "Voornaam", Gender());
        TextRow(QStringLiteral("Geboorteplaats"), "GebPlaats", true);
        BirthOrAge("GebDatum", true);
        TextRow(QStringLiteral("Beroep"), "Beroep", true);
        if (type_ == etRouwBrieven) TextRow(QStringLiteral("Rouwdienst"), "RouwDienst", true);
        TextRow(QStringLiteral("Begraafplaats"), "BegPlaats", true);
        DateRow(QStringLiteral("Begrafenisdatum"), "BegDatum", true);
        QStringList families;
        // Families are stored separated by "|". Blank parts are dropped and the rest trimmed, so
        // "A| |B " is shown as "A, B".
        for (const QString& f : Text("Families").split(QLatin1Char('|')))
          if (!f.trimmed().isEmpty()) families.append(f.trimmed());
        if (!families.isEmpty()) Add(F("Families"), QStringLiteral("Families"), families.join(QStringLiteral(", ")));
        const int indicators = Int("Indicators");
        // Each indicator bit adds one fixed row.
        if (indicators & aiOngehuwd) Add(F("Indicators"), QStringLiteral("Burgerlijke Stand"), QStringLiteral("Ongehuwd"));
        if (indicators & aiGeestelijke) Add(F("Indicators"), QStringLiteral("Opmerking"), QStringLiteral("Geestelijke"));
        break;
      }
      default:
        break;
    }
  }

  // --- what hangs on the akte ------------------------------------------------------------------
  Status Tails() {
    // In Memoriam aktes show only remarks and other persons: no source, corrections, notes, links
    // or legend.
    if (IsInMemoriam(type_)) {
      if (Status s = Remarks(); !s.ok()) return s;
      return OtherPersons();
    }
    if (sourceRow_ >= 0)
      if (Status s = Sources(); !s.ok()) return s;
    if (Status s = Remarks(); !s.ok()) return s;
    // Civil marriages and deaths list earlier partners, and parish types list other persons;
    // births and church marriages of the civil kind get neither.
    if (type_ == etHuwelijk || type_ == etOverlijden) {
      if (Status s = Partners(); !s.ok()) return s;
    } else if (IsParish(type_)) {
      if (Status s = OtherPersons(); !s.ok()) return s;
    }
    // Corrections runs after every keyed row exists, because it only marks rows already present.
    // Legend comes last, because it reads the flags that Corrections sets.
    if (Status s = Corrections(); !s.ok()) return s;
    if (Status s = Notes(); !s.ok()) return s;
    if (Status s = Links(); !s.ok()) return s;
    Legend();
    return Status::Ok();
  }

  Status Select(const QString& sql, const QVariantList& values, Query& out) {
    return SelectBound(port_, session_.db(), sql, values, out);
  }

  // The indexer of the akte: its own text, or the shared acknowledgement text; a web address
  // in it is cut out and becomes the row's link.
  Status Sources() {
    Query q;
    if (Status s = Select(QStringLiteral("SELECT * FROM DBbronnen WHERE brnRef=?1 ORDER BY brnID"), {AkteID()}, q);
        !s.ok() || q.RecordCount() == 0)
      return s;
    // Only the source row with the lowest ID is used.
    QString text = q.FieldText(QStringLiteral("brnBron"));
    const int erkID = q.FieldInt(QStringLiteral("brnErkenning"));
    // The akte's own text wins. The shared acknowledgement text is read only when the own text is
    // blank and it refers to a positive ID.
    if (text.trimmed().isEmpty() && erkID > 0) {
      Query e;
      if (Status s = Select(QStringLiteral("SELECT * FROM DBErkenningen WHERE erkID=?1"), {erkID}, e); !s.ok())
        return s;
      text = e.FieldText(QStringLiteral("erkDetails"));
    }
    const CutAddress cut = CutWebAddress(text);
    InspectorRow& row = view_.rows[sourceRow_];
    // The text left after the web address is cut out becomes the value.
    row.value = cut.text;
    if (cut.url.isValid()) {
      row.link = RowLink::Web;
      row.url = cut.url;
    }
    return Status::Ok();
  }

  Status Remarks() {
    Query q;
    if (Status s = Select(QStringLiteral("SELECT * FROM DBopmerkingen WHERE opmRef=?1 ORDER BY opmID"), {AkteID()}, q);
        !s.ok())
      return s;
    for (int r = 0; r < q.RecordCount(); ++r, q.Next()) {
      QString text = q.FieldText(QStringLiteral("opmOpmerking"));
      if (text.size() == kOldTextLimit) text += QStringLiteral("... -max. 255 tekens-");
      // The row key is the remark's own ID, not the akte ID.
      Add(F("Opmerking"), QStringLiteral("Opmerking"), text, q.Field(QStringLiteral("opmID")).toLongLong());
    }
    return Status::Ok();
  }

  Status Partners() {
    Query q;
    if (Status s = Select(QStringLiteral("SELECT * FROM DBpartners WHERE parRef=?1 ORDER BY parID"), {AkteID()}, q);
        !s.ok() || q.RecordCount() == 0)
      return s;
    Separator();
    for (int r = 0; r < q.RecordCount(); ++r, q.Next()) {
      // Partner rows are keyed by parID, so a mark on the partner table finds the surname row
      // through its ref.
      const qint64 key = q.Field(QStringLiteral("parID")).toLongLong();
      Add(parNaam, QStringLiteral("Vorige partner"), q.FieldText(QStringLiteral("parNaam")), key).blue = true;
      Add(parVoornaam, QStringLiteral(" "), q.FieldText(QStringLiteral("parVoornaam")), key);
    }
    return Status::Ok();
  }

  Status OtherPersons() {
    Query q;
    if (Status s = Select(QStringLiteral("SELECT * FROM DBpersonen WHERE prsRef=?1 ORDER BY prsType, prsID"),
                          {AkteID()}, q);
        !s.ok() || q.RecordCount() == 0)
      return s;
    Separator();
    for (int r = 0; r < q.RecordCount(); ++r, q.Next()) {
      const qint64 key = q.Field(QStringLiteral("prsID")).toLongLong();
      // Rows are ordered by type and then ID, so persons in the same role stay together. The
      // caption comes from the role and the akte type.
      Add(prsNaam, PersonRoleText(q.FieldInt(QStringLiteral("prsType")), type_), q.FieldText(QStringLiteral("prsNaam")),
          key)
          .blue = true;
      Add(prsVoornaam, QStringLiteral(" "), q.FieldText(QStringLiteral("prsVoornaam")), key);
    }
    return Status::Ok();
  }

  // Marks the rows the indexers corrected or added.
  Status Corrections() {
    // Marks are read only when the option is on, the akte's indicators flag corrections, and the
    // database has the corrections table.
    if (!options_.showAanpassingen || !(Int("Indicators") & aiAanpassingen) || !session_.db().correctionsTablePresent)
      return Status::Ok();
    Query q;
    if (Status s = Select(QStringLiteral("SELECT * FROM DBaanpassingen WHERE aanRefAkte=?1 ORDER BY aanID"),
                          {AkteID()}, q);
        !s.ok())
      return s;
    for (int a = 0; a < q.RecordCount(); ++a, q.Next()) {
      const int table = q.FieldInt(QStringLiteral("aanTable"));
      const int kind = q.FieldInt(QStringLiteral("aanField"));
      const qint64 ref = q.Field(QStringLiteral("aanRef")).toLongLong();
      const int prop = q.FieldInt(QStringLiteral("aanProp"));
      // Only prop 1 (corrected) and prop 2 (added) are shown; any other value is skipped.
      if (prop != 1 && prop != 2) continue;
      for (InspectorRow& row : view_.rows) {
        if (row.key != ref) continue;
        // For partner and person marks only the surname row with the matching key qualifies, not
        // its first-name row. For other marks the mark's field must equal the correction kind of
        // the row's field, and a field without a kind never matches.
        const bool match = table == kCorrectionPartner  ? row.field == parNaam
                           : table == kCorrectionPerson ? row.field == prsNaam
                                                        : CorrectionKindOf(row.field) != exUndefined &&
                                                              int(CorrectionKindOf(row.field)) == kind;
        if (!match) continue;
        row.image = prop == 1 ? InspectorImage::Corrected : InspectorImage::Added;
        row.hint = QString::fromUtf8(prop == 1 ? kCorrectedText : kAddedText);
        (prop == 1 ? corrected_ : added_) = true;
      }
    }
    return Status::Ok();
  }

  Status Notes() {
    if (!view_.notesAllowed) return Status::Ok();
    Query q;
    // Notes are found by prefix and number, so they follow the akte's number rather than its ID.
    if (Status s = Select(QStringLiteral("SELECT * FROM DBnotities WHERE notAktePx=?1 AND notAkteNr=?2 ORDER BY notID"),
                          {view_.aktePx, view_.state.akteNr}, q);
        !s.ok() || q.RecordCount() == 0)
      return s;
    Separator();
    for (int r = 0; r < q.RecordCount(); ++r, q.Next())
      Add(notNotitie, QStringLiteral("Notitie"), q.FieldText(QStringLiteral("notNotitie")),
          q.Field(QStringLiteral("notID")).toLongLong())
          .rightImage = InspectorImage::NoteEdit;
    return Status::Ok();
  }

  Status Links() {
    // Links are shown only when the option is on, for numbered civil aktes.
    if (!options_.showVerbanden || !IsCivil(type_) || view_.state.akteNr == 0) return Status::Ok();
    Query q;
    if (Status s = Select(QStringLiteral("SELECT * FROM DBverbanden WHERE (vrbAktePx1=?1 AND vrbAkteNr1=?2) OR "
                                         "(vrbAktePx2=?1 AND vrbAkteNr2=?2) ORDER BY vrbID"),
                          {view_.aktePx, view_.state.akteNr}, q);
        !s.ok() || q.RecordCount() == 0)
      return s;
    Separator();
    for (int r = 0; r < q.RecordCount(); ++r, q.Next()) {
      const int px1 = q.FieldInt(QStringLiteral("vrbAktePx1"));
      const PackedAkteNr nr1 = q.Field(QStringLiteral("vrbAkteNr1")).toLongLong();
      // A link may name this akte on either side, and the row shows the other side. For example,
      // when px1 and nr1 are this akte's, px2 and nr2 are shown.
      const bool firstIsThis = px1 == view_.aktePx && nr1 == view_.state.akteNr;
      const int otherPx = firstIsThis ? q.FieldInt(QStringLiteral("vrbAktePx2")) : px1;
      const PackedAkteNr otherNr = firstIsThis ? q.Field(QStringLiteral("vrbAkteNr2")).toLongLong() : nr1;
      InspectorRow& row = Add(vrbID, LinkCaption(q.FieldInt(QStringLiteral("vrbType")), type_),
                              catalogs_.AkteNrText(otherPx / 8, otherNr), q.Field(QStringLiteral("vrbID")).toLongLong());
      row.link = RowLink::Akte;
      row.linkPx = otherPx;
      row.linkNr = otherNr;
    }
    return Status::Ok();
  }

  void Legend() {
    // The legend appears only when its option is on and at least one mark was shown.
    if (!options_.showVerduidelijking || (!corrected_ && !added_)) return;
    Separator();
    if (corrected_) Add(aanHoofd, QString(), QString::fromUtf8(kCorrectedText), 0).image = InspectorImage::Corrected;
    if (added_) Add(aanHoofd, QString(), QString::fromUtf8(kAddedText), 0).image = InspectorImage::Added;
  }

  UserPort& port_;
  Session& session_;
  const Catalogs& catalogs_;
  const InspectorOptions& options_;
  const int type_;
  const Query& record_;
  AkteView& view_;
  const QString prefix_;
  bool hasGemeente_ = false;
  int sourceRow_ = -1;
  bool corrected_ = false;
  bool added_ = false;
};

Status Build(UserPort& port, Session& session, const InspectorOptions& options, int type, const Query& record,
             bool selected, bool byNumber, AkteView& view) {
  // Storing how the akte was found, and whether it is selected, lets RefreshAkte repeat the same
  // look-up.
  view.state.selected = selected;
  view.state.usedAkteNr = byNumber;
  return RowBuilder(port, session, options, type, record, view).Build();
}

}  // namespace

Status AkteInfo(UserPort& port, Session& session, int akteID, bool selected, const InspectorOptions& options,
                AkteView& view) {
  // The view is cleared first, so any failure leaves an empty view.
  view.Clear();
  if (!session.DatabaseOpen()) return Status::Error(1, msg::DatabaseNotOpen()).Report(port);
  const int type = AkteTypeOfID(akteID);
  // The type is derived from the ID itself. An ID whose type has no table is reported as not found
  // without a query.
  if (!HasRecordTable(type)) return NotFound(port, kNotFoundByID);
  Query record;
  if (Status s = SelectBound(port, session.db(),
                             QStringLiteral("SELECT * FROM %1 WHERE %2ID=?1").arg(TableOf(type), PrefixOf(type)),
                             {akteID}, record);
      !s.ok())
    return s;
  if (record.RecordCount() == 0) return NotFound(port, kNotFoundByID);
  return Build(port, session, options, type, record, selected, false, view);
}

Status AkteInfoByNumber(UserPort& port, Session& session, int aktePx, PackedAkteNr akteNr, bool selected,
                        const InspectorOptions& options, AkteView& view) {
  view.Clear();
  if (!session.DatabaseOpen()) return Status::Error(1, msg::DatabaseNotOpen()).Report(port);
  // The prefix packs instantie and type: for example, 963 = 120·8 + 3 gives instantie 120 and type
  // value 3.
  const int insID = aktePx / 8;
  const int type = aktePx % 8;
  const int insType = session.catalogs().instanties.Type(insID);
  // In Memoriam series share the prefix formula but have no numbers.
  if (akteNr == 0 || insType == kInsInMemoriam || !(IsCivil(type) || IsParish(type)))
    return NotFound(port, kNotFoundByNumber);
  Query record;
  // With a limit of 1 and ordering by ID, duplicates of a number resolve to the lowest ID.
  if (Status s = SelectByNumber(port, session, type, insID, akteNr, QStringLiteral("*"), 1, record); !s.ok()) return s;
  if (record.RecordCount() == 0) return NotFound(port, kNotFoundByNumber);
  return Build(port, session, options, type, record, selected, true, view);
}

Status RefreshAkte(UserPort& port, Session& session, const InspectorOptions& options, AkteView& view) {
  // The state is copied because both callees clear the view before they read it.
  const AkteState state = view.state;
  if (state.usedAkteNr)
    return AkteInfoByNumber(port, session, AktePx(state.akteInst, state.akteType), state.akteNr, state.selected,
                            options, view);
  return AkteInfo(port, session, state.akteID, state.selected, options, view);
}

Status FindAkteIDs(UserPort& port, Session& session, int insID, PackedAkteNr akteNr, int type, QVector<int>& ids) {
  ids.clear();
  if (!session.DatabaseOpen()) return Status::Error(1, msg::DatabaseNotOpen()).Report(port);
  QVector<int> types;
  if (type != 0) {
    // A given type that is neither civil nor parish yields no types, and so an empty list.
    if (IsCivil(type) || IsParish(type)) types.append(type);
  } else {
    // With type 0, the instantie's kind picks all three of its record types; any other kind yields
    // none.
    const int insType = session.catalogs().instanties.Type(insID);
    if (insType == kInsBurgerlijkeStand) types = {etGeboorte, etHuwelijk, etOverlijden};
    if (insType == kInsParochieregisters) types = {etDoop, etTrouw, etBegrafenis};
  }
  // Number 0 returns Ok with an empty list.
  if (akteNr == 0) return Status::Ok();
  for (const int t : types) {
    Query q;
    // Only the ID column is read, and every match is taken. IDs accumulate across the types in the
    // order listed above.
    if (Status s = SelectByNumber(port, session, t, insID, akteNr, PrefixOf(t) + QStringLiteral("ID"), 0, q); !s.ok())
      return s;
    for (int r = 0; r < q.RecordCount(); ++r) ids.append(q.Row(r).value(0).toInt());
  }
  return Status::Ok();
}

}  // namespace vudad
