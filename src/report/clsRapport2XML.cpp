/*
 * Collects a report run as an XML tree in memory and writes it out at the end, with a style sheet
 * and a CSS file beside it. InitBestand comes first: it derives the file names, makes the root and
 * copies the style sheet. The element members then hang nodes in the tree through NieuwElement,
 * which also moves huidig_, the node Attrib writes to. Group elements must exist before their
 * rows: SelectieGegevens before SelectieGegeven, BegrotingGegevens before the ObjectRegel without
 * a parent. Opslaan turns the tree into the export file, and the destructor calls it when the run
 * did not.
 */
#include "report/clsRapport2XML.h"

#include "report/RapportCss.h"
#include "report/XslStylesheet.h"

#include "QebFunc/UtilsNumbers.h"
#include "RapportDef/cAfdrDef.h"
#include "frame/Err.h"
#include "frame/ProgramPaths.h"
#include "frame/clsDataBase.h"
#include "platform/ui/Modal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

const char* const kRootNaam = "TARVO4-ONDERHOUDSBEGROTING";

// The export's name without the text after its last point.
QString ZonderExtensie(const QString& naam)
{
    // "plan.v2.xml" becomes "plan.v2"; a name without a point comes back whole.
    const qsizetype punt = naam.lastIndexOf(u'.');
    return punt < 0 ? naam : naam.left(punt);
}

// The file beside `pad` with the same name and extension `extensie`.
std::string Naastgelegen(const std::string& pad, const char* extensie)
{
    // Only the file name loses its extension, so a point in a folder name does no harm: "a.b/plan"
    // with ".xsl" gives "a.b/plan.xsl".
    const QFileInfo info(QString::fromStdString(pad));
    const QString naam = ZonderExtensie(info.fileName()) + QLatin1String(extensie);
    return QDir(info.path()).filePath(naam).toStdString();
}

QString BestandsNaam(const std::string& pad)
{
    return QFileInfo(QString::fromStdString(pad)).fileName();
}

// The characters of XML names (XML 1.0, fifth edition); the colon is left
// out, as it would make a prefixed name without a namespace.
bool IsNaamBegin(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNaamTeken(char32_t c)
{
    return IsNaamBegin(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Whether a cleaned attribute name is an XML name the document can carry.
bool IsXmlNaam(const QString& naam)
{
    // Tests whole code points: characters above 0xFFFF take two QChar units, and neither half
    // alone would fall in the ranges of IsNaamBegin.
    const QList<uint> tekens = naam.toUcs4();
    if (tekens.isEmpty() || !IsNaamBegin(tekens.front()))
        return false;
    return std::all_of(tekens.begin(), tekens.end(), [](uint c) { return IsNaamTeken(c); });
}

// A text with the characters XML 1.0 cannot hold left out (control
// characters other than tab, line feed and carriage return, stray surrogates,
// U+FFFE and U+FFFF); plan texts pasted from elsewhere sometimes carry them.
QString XmlTekst(const QString& tekst)
{
    QString schoon;
    schoon.reserve(tekst.size());
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar teken = tekst.at(i);
        // A complete surrogate pair is copied as two units and the index moves past its second
        // half. A lone half falls through to the test below, whose ranges leave out 0xD800 to
        // 0xDFFF.
        if (teken.isHighSurrogate() && i + 1 < tekst.size() && tekst.at(i + 1).isLowSurrogate()) {
            schoon += teken;
            schoon += tekst.at(++i);
            continue;
        }
        const char16_t code = teken.unicode();
        const bool geldig = code == 0x9 || code == 0xA || code == 0xD ||
                            (code >= 0x20 && code < 0xD800) || (code > 0xDFFF && code < 0xFFFE);
        if (geldig)
            schoon += teken;
    }
    return schoon;
}

// The text an attribute value is written as: texts as they are, numbers with
// a point, yes/no as "1"/"0", Null and Empty as the empty text.
QString AttribuutTekst(const ado::Variant& waarde)
{
    switch (waarde.Type()) {
    case ado::VarType::Empty:
    case ado::VarType::Null:
    case ado::VarType::Missing: return {};
    case ado::VarType::Double: return QString::fromStdString(Utils::DblToStr(waarde.ToDouble()));
    case ado::VarType::Bool: return waarde.ToBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return QString::fromStdString(waarde.ToText());
    }
}

// A pseudo-attribute value of the style-sheet instruction: quotes and markup
// as references, so that no file name can end the value or the instruction.
QString PseudoAttribuut(const QString& waarde)
{
    QString veilig = waarde;
    // The ampersand must be replaced first; later in the chain it would also change the ampersands
    // of the references just put in.
    veilig.replace(u'&', QLatin1String("&amp;"))
        .replace(u'\'', QLatin1String("&apos;"))
        .replace(u'"', QLatin1String("&quot;"))
        .replace(u'<', QLatin1String("&lt;"))
        .replace(u'>', QLatin1String("&gt;"));
    return veilig;
}

}  // namespace

clsRapport2XML::clsRapport2XML(std::string programmaMap) : programmaMap_(std::move(programmaMap)) {}

clsRapport2XML::~clsRapport2XML()
{
    // Skips a writer that was never started and one whose save was already tried, failed or not,
    // since Opslaan sets the flag before it writes.
    if (!actief_ || opgeslagen_)
        return;
    // An exception leaving a destructor would end the program, so a failed save stops here.
    try {
        Opslaan();
    } catch (...) {
        // A run on its way out through an error already reports that one.
    }
}

// Order matters: cssBestand_ must be filled before KopieerXslTemplate runs, which puts that name
// in the LINK. The root also exists by then, so when the style sheet raises an error the
// destructor still has a document to save.
void clsRapport2XML::InitBestand(const std::string& sBestand)
{
    actief_ = true;
    layoutGemaakt_ = false;
    opgeslagen_ = false;
    exportBestand_ = sBestand;
    xslBestand_ = Naastgelegen(sBestand, ".xsl");
    document_ = std::make_unique<XmlKnoop>(QString::fromLatin1(kRootNaam));
    root_ = document_.get();
    huidig_ = root_;
    cssBestand_ = Naastgelegen(sBestand, ".css");
    KopieerXslTemplate(xslBestand_);
}

void clsRapport2XML::KopieerXslTemplate(const std::string& sXslBestand)
{
    const std::string map = programmaMap_.empty() ? ProgramPaths::ProgramFolder() : programmaMap_;
    const QString sjabloon = QDir(QString::fromStdString(map)).filePath("xml/template.xsl");
    if (!QFileInfo(sjabloon).isFile()) {
        ui::MsgBox(sjabloon.toStdString() + " niet gevonden!", ui::vbOKOnly);
        return;
    }
    const QString doel = QString::fromStdString(sXslBestand);
    // Copying a file onto itself would first delete the program's template.
    const bool zelfdeBestand = QFileInfo(doel).canonicalFilePath() == QFileInfo(sjabloon).canonicalFilePath();
    // The tests run from left to right: the old copy is removed only when it is not the template
    // itself, and it must be gone before the copy, as QFile::copy does not overwrite. For a target
    // that does not exist yet canonicalFilePath is empty, so it never equals the path of the
    // template found above.
    if (zelfdeBestand || (QFileInfo::exists(doel) && !QFile::remove(doel)) || !QFile::copy(sjabloon, doel)) {
        ui::MsgBox("Fout tijdens kopieren template,xsl", ui::vbOKOnly);
        return;
    }
    // The copy takes the template's read-only mark of an installed program.
    QFile(doel).setPermissions(QFile(doel).permissions() | QFile::WriteOwner);
    XslStylesheet::ZetCssLink(doel, BestandsNaam(cssBestand_));
}

// The shared step of the element members: appends a child to `ouder` and makes it current. A null
// parent raises an error that names `procedure`, for instance when SelectieGegeven is called while
// selecties_ is still null. Callers test actief_ first, so a writer that is not started never gets
// here.
XmlKnoop* clsRapport2XML::NieuwElement(XmlKnoop* ouder, const char* naam, const char* procedure)
{
    if (!ouder)
        throw Err::Numbered(Err::kObjectNotSet, std::string("clsRapport2XML.") + procedure);
    huidig_ = ouder->NieuwKind(QString::fromLatin1(naam));
    return huidig_;
}

void clsRapport2XML::AlgemeneGegegevens(const std::string& sOrgFile)
{
    if (!actief_)
        return;
    project_ = NieuwElement(root_, "ALGEMEEN", "AlgemeneGegegevens");
    project_->ZetAttribuut(QStringLiteral("begroting"), XmlTekst(QString::fromStdString(sOrgFile)));
    project_->ZetAttribuut(QStringLiteral("versie"), QStringLiteral("1.000"));
}

void clsRapport2XML::SelectieGegevens()
{
    if (actief_)
        selecties_ = NieuwElement(root_, "SELECTIES", "SelectieGegevens");
}

void clsRapport2XML::SelectieGegeven()
{
    if (actief_)
        selectie_ = NieuwElement(selecties_, "SELECTIE", "SelectieGegeven");
}

void clsRapport2XML::BegrotingGegevens()
{
    if (actief_)
        begroting_ = NieuwElement(root_, "BEGROTING", "BegrotingGegevens");
}

XmlKnoop* clsRapport2XML::ObjectRegel(int /*opBegroting*/, std::int16_t nNiveau)
{
    // When the writer is not started the null parent does no harm, as the other overload returns
    // before using it. When it is started, a begroting_ still null raises the error of
    // NieuwElement. A literal 0 as first argument picks this overload; nullptr picks the other.
    return ObjectRegel(actief_ ? begroting_ : nullptr, nNiveau);
}

XmlKnoop* clsRapport2XML::ObjectRegel(XmlKnoop* ouder, std::int16_t nNiveau)
{
    if (!actief_)
        return nullptr;
    XmlKnoop* object = NieuwElement(ouder, "OBJECT", "ObjectRegel");
    // Set on the node directly, as this fixed name needs no cleaning. The new OBJECT is also
    // current, so the Attrib calls that follow add to it.
    object->ZetAttribuut(QStringLiteral("niveau"), QString::number(nNiveau));
    return object;
}

XmlKnoop* clsRapport2XML::ActieRegel(XmlKnoop* ouder)
{
    return actief_ ? NieuwElement(ouder, "ACTIE", "ActieRegel") : nullptr;
}

XmlKnoop* clsRapport2XML::BegrotingRegel(XmlKnoop* ouder)
{
    return actief_ ? NieuwElement(ouder, "POST", "BegrotingRegel") : nullptr;
}

XmlKnoop* clsRapport2XML::MiddelRegel(XmlKnoop* ouder, std::int16_t /*KostenSoort*/)
{
    return actief_ ? NieuwElement(ouder, "MIDDEL", "MiddelRegel") : nullptr;
}

XmlKnoop* clsRapport2XML::JarenOverzicht(XmlKnoop* ouder)
{
    return actief_ ? NieuwElement(ouder, "JAREN", "JarenOverzicht") : nullptr;
}

XmlKnoop* clsRapport2XML::Jaren(XmlKnoop* ouder)
{
    return actief_ ? NieuwElement(ouder, "JAAR", "Jaren") : nullptr;
}

// Besides returning the element, this keeps it in staart_ for StaartNode. A second call moves that
// pointer to the newer element; the earlier one stays in the document. TotaalGegevens does the
// same with totaal_.
XmlKnoop* clsRapport2XML::StaartGegevens(XmlKnoop* ouder)
{
    if (actief_)
        staart_ = NieuwElement(ouder, "STAARTGEGEVENS", "StaartGegevens");
    return actief_ ? staart_ : nullptr;
}

XmlKnoop* clsRapport2XML::TotaalGegevens(XmlKnoop* ouder)
{
    if (actief_)
        totaal_ = NieuwElement(ouder, "TOTAAL", "TotaalGegevens");
    return actief_ ? totaal_ : nullptr;
}

// Answers null even in a started export, so the result cannot serve as a parent: NieuwElement
// would raise an error on it.
XmlKnoop* clsRapport2XML::SortCodeRegel(XmlKnoop* /*ouder*/, std::int16_t /*nNiveau*/)
{
    return nullptr;
}

void clsRapport2XML::MaakLayoutRegel(std::int16_t nVoorloopKolommen)
{
    if (!actief_ || layoutGemaakt_)
        return;
    // Goes to NieuwKind directly, because NieuwElement would move huidig_ and send the next Attrib
    // calls to LAYOUT instead of the row being filled.
    layout_ = root_->NieuwKind(QStringLiteral("LAYOUT"));
    layout_->ZetAttribuut(QStringLiteral("jaar_voorloop_kolommen"), QString::number(nVoorloopKolommen));
    layoutGemaakt_ = true;
}

// Cleans the name, checks it, and only then looks for the current element and sets the value.
// "Prijs/stuk 1" is stored as "Prijs_stuk_1"; "Prijs (excl)" is refused, because the brackets
// survive the cleaning and no XML name may hold them.
void clsRapport2XML::Attrib(const std::string& attribNaam, const ado::Variant& attribWaarde)
{
    if (!actief_)
        return;
    const QString naam = QString::fromStdString(fnsAttrib(attribNaam));
    if (!IsXmlNaam(naam)) {
        throw Err(Err::kInvalidCall,
                  "Ongeldige naam voor een XML-attribuut: '" + attribNaam + "'", "clsRapport2XML.Attrib");
    }
    if (!huidig_)
        throw Err::Numbered(Err::kObjectNotSet, "clsRapport2XML.Attrib");
    // The value is first made text by type and then stripped of characters XML cannot hold, which
    // would make the export unreadable to a parser.
    huidig_->ZetAttribuut(naam, XmlTekst(AttribuutTekst(attribWaarde)));
}

void clsRapport2XML::AttribUpdate(const std::string& attribNaam, const ado::Variant& attribWaarde)
{
    // No separate path is needed: setting an attribute that exists replaces its value.
    Attrib(attribNaam, attribWaarde);
}

std::string clsRapport2XML::fnsAttrib(const std::string& attribNaam) const
{
    if (!actief_)
        return {};
    QString naam = QString::fromStdString(attribNaam);
    naam.replace(u' ', u'_').replace(u'/', u'_');
    // "2024" becomes "a_2024". Only the digits 0 to 9 get the prefix; a name that begins with "-"
    // stays as it is and is refused by Attrib.
    if (!naam.isEmpty() && naam.front() >= u'0' && naam.front() <= u'9')
        naam.prepend(QLatin1String("a_"));
    return naam.toStdString();
}

std::string clsRapport2XML::fnBoolean(bool bBoolean) const
{
    if (!actief_)
        return {};
    return bBoolean ? "1" : "0";
}

std::string clsRapport2XML::fnKostenSoort(std::int16_t KostenSoort) const
{
    if (!actief_)
        return {};
    switch (KostenSoort) {
    case 1: return "LOON";
    case 2: return "MATERIAAL";
    case 3: return "MATERIEEL";
    case 4: return "ONDERAANNEMING";
    case 5: return "OVERIG";
    // A number outside 1 to 5 gives an empty text, not an error.
    default: return {};
    }
}

void clsRapport2XML::NodeBewaar()
{
    if (actief_)
        bewaard_ = huidig_;
}

void clsRapport2XML::NodeHerstel()
{
    // The slot keeps its node, so the same one can be restored more than once. If nothing was ever
    // saved the current element becomes null, and Attrib raises an error until a new element is
    // made.
    if (actief_)
        huidig_ = bewaard_;
}

void clsRapport2XML::Maak_CSS(const cAfdrDef& lcAfdrDef, clsDataBase& planDataBase)
{
    // The query runs before the CSS file is opened, so a failed query leaves an existing file as
    // it was.
    ado::RecordsetPtr niveaus = planDataBase.Recordset(
        "SELECT ID_Niveau, nNiveau, nType, sOmschrijving, mOpmaak FROM Niveau ORDER BY nNiveau",
        ado::adOpenDynamic, ado::adLockReadOnly);
    if (!niveaus)  // the data layer has shown why
        throw Err::Numbered(Err::kObjectNotSet, "clsRapport2XML.Maak_CSS");
    QFile css(QString::fromStdString(cssBestand_));
    if (cssBestand_.empty() || !css.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        niveaus->Close();
        throw Err(Err::kFileAccess, "Fout in pad/bestandstoegang: '" + cssBestand_ + "'",
                  "clsRapport2XML.Maak_CSS");
    }
    // The general part is written once and only when there is at least one level; an empty Niveau
    // table gives an empty file.
    if (!niveaus->IsEOF())
        css.write(RapportCss::MaakCssAlgemeen().toUtf8());
    for (; !niveaus->IsEOF(); niveaus->MoveNext()) {
        const auto nType = static_cast<std::int16_t>(niveaus->Fields("nType").Value().ToLong());
        const auto nNiveau = static_cast<std::int16_t>(niveaus->Fields("nNiveau").Value().ToLong());
        const QString klasse = RapportCss::Klasse(nType, nNiveau);
        // A level for which Klasse gives no name gets no rule, only the line break below.
        if (!klasse.isEmpty()) {
            // The style key has at least two digits: level 3 looks up "NIV_03", level 12 "NIV_12".
            const std::string sleutel = QStringLiteral("NIV_%1").arg(nNiveau, 2, 10, QLatin1Char('0')).toStdString();
            css.write(RapportCss::MaakCssRegel(klasse, lcAfdrDef.Stijl().Item(sleutel), 0xFFFFFF).toUtf8());
        }
        css.write("\r\n");
    }
    niveaus->Close();
}

QString clsRapport2XML::StylesheetInstructie() const
{
    // Apostrophes delimit the values, which is why PseudoAttribuut must replace them in the name.
    // The href holds no folder, so the style sheet has to stay beside the export when both are
    // moved.
    return "type='text/xsl' href='" + PseudoAttribuut(BestandsNaam(xslBestand_)) + "'";
}

void clsRapport2XML::SchrijfXml(const QString& pad) const
{
    QFile bestand(pad);
    // Truncate empties an existing export at once; a failure further on does not bring the old
    // content back.
    bool gelukt = bestand.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (gelukt) {
        QXmlStreamWriter schrijver(&bestand);
        schrijver.setAutoFormatting(true);
        // Must come before the root element, where programs that show the XML look for the style
        // sheet.
        schrijver.writeProcessingInstruction(QStringLiteral("xml-stylesheet"), StylesheetInstructie());
        document_->Schrijf(schrijver);
        // hasError tells of writes the device refused on the way, the flush of data still in the
        // file's buffer; either one fails the save.
        gelukt = !schrijver.hasError() && bestand.flush();
    }
    if (!gelukt) {
        throw Err(Err::kFileAccess, "Fout in pad/bestandstoegang: '" + pad.toStdString() + "'",
                  "clsRapport2XML.Opslaan");
    }
}

void clsRapport2XML::Opslaan()
{
    if (!actief_)
        return;
    opgeslagen_ = true;  // one attempt: a failed save is not tried again on release
    SchrijfXml(QString::fromStdString(exportBestand_));
}
