/*
 * Fills the page's controls from the settings when it opens and copies them back when the user
 * leaves the page or the sheet closes. Two tables drive the criteria: kCriteria ties each mark's
 * index in the settings to a check box, and kBoxOrder decides where that box stands. Both exits go
 * through ReadControls, which writes straight into the shared settings without comparing old and
 * new values. For that reason the filter is marked for reapplying on opening, whether or not
 * anything changes.
 */
#include "options/CAdultContentOptionsPage.h"

#include "app/AppSettings.h"
#include "app/LanguageTable.h"
#include "options/OptionsChanges.h"
#include "ui/CFancyImage.h"
#include "ui/DialogUnits.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The criteria's boxes in the order of AdultMarks, with their English
// captions.
struct CriterionBox
{
    int id;
    const char* caption;
};
const CriterionBox kCriteria[AdultMarkCount] = {
    {CAdultContentOptionsPage::IdGenreAdult, "Genre is Adult"},
    {CAdultContentOptionsPage::IdCert16, "Certifications including \"16\" (e.g. 16, 16+, R16)"},
    {CAdultContentOptionsPage::IdCert17, "Certifications including \"17\""},
    {CAdultContentOptionsPage::IdCert18, "Certifications including \"18\""},
    {CAdultContentOptionsPage::IdCertX, "Certifications starting with \"X\" (e.g. X, XXX)"},
    {CAdultContentOptionsPage::IdCertR, "Certifications R and R(A)"},
    {CAdultContentOptionsPage::IdCertD, "Certification D"},
    {CAdultContentOptionsPage::IdCertZ, "Certification Z"},
    {CAdultContentOptionsPage::IdCertTVMA, "Certification TV-MA"},
};

// Pairs of a control's number and the number of its text in the language table. The order of the
// rows has no meaning here.
const int kTranslations[][2] = {
    {CAdultContentOptionsPage::IdHideAdult, 5308}, {CAdultContentOptionsPage::IdCriteriaLabel, 5309},
    {CAdultContentOptionsPage::IdGenreAdult, 5310}, {CAdultContentOptionsPage::IdCert16, 5311},
    {CAdultContentOptionsPage::IdCert17, 5312}, {CAdultContentOptionsPage::IdCert18, 5313},
    {CAdultContentOptionsPage::IdCertR, 5314}, {CAdultContentOptionsPage::IdCertX, 5315},
    {CAdultContentOptionsPage::IdCertTVMA, 5316}, {CAdultContentOptionsPage::IdCertD, 5317},
    {CAdultContentOptionsPage::IdCertZ, 5318}, {CAdultContentOptionsPage::IdCertificationLabel, 5319},
};

// The boxes in the order they stand on the page.
const int kBoxOrder[AdultMarkCount] = {
    CAdultContentOptionsPage::IdGenreAdult, CAdultContentOptionsPage::IdCert16, CAdultContentOptionsPage::IdCert17,
    CAdultContentOptionsPage::IdCert18,     CAdultContentOptionsPage::IdCertR,  CAdultContentOptionsPage::IdCertX,
    CAdultContentOptionsPage::IdCertTVMA,   CAdultContentOptionsPage::IdCertD,  CAdultContentOptionsPage::IdCertZ,
};

// Bridges the two orders: the constructor walks kBoxOrder, while the captions stand in kCriteria.
// A number not listed there gets an empty caption, so a new criterion needs a row in both tables.
const char* CaptionOf(int id)
{
    for (const CriterionBox& box : kCriteria)
        if (box.id == id)
            return box.caption;
    return "";
}

} // namespace

CAdultContentOptionsPage::CAdultContentOptionsPage(QWidget* parent) : COptionsPage(parent)
{
    setFont(DialogUnits::DialogFont());
    setMinimumSize(DialogUnits::ForDialogFont().Size(467, 256));
    SetCaption(QStringLiteral("Adult Content"));

    Place(new QCheckBox(QStringLiteral("Hide Adult Content"), this), IdHideAdult, 14, 10, 300, 10);
    Place(new QLabel(QStringLiteral("Properties determining an entry is considered to be Adult:"), this),
          IdCriteriaLabel, 14, 30, 440, 8);
    int row = 0;
    for (const int id : kBoxOrder)
        Place(new QCheckBox(QString::fromUtf8(CaptionOf(id)), this), id, 24, 44 + 13 * row++, 330, 10);
    // The line below the last box: rows start at 44 and are 13 apart, so nine boxes end at 44 +
    // 117 = 161, and a gap of 6 puts the edit at 167.
    const int bottom = 44 + 13 * AdultMarkCount + 6;
    Place(new QLabel(QStringLiteral("Additional Certification"), this), IdCertificationLabel, 24, bottom + 2, 140, 8);
    auto* edit = Place(new QLineEdit(this), IdCertification, 170, bottom, 80, 13);
    // QLineEdit applies this limit to setText as well as to typing.
    edit->setMaxLength(64);

    // The three rating pictures beside the criteria.
    const struct
    {
        int id;
        const char* picture;
    } pictures[] = {{IdPictureR, "IDJ_RATING_R"}, {IdPictureM, "IDJ_RATING_M"}, {IdPictureTVMA, "IDJ_RATING_TVMA"}};
    // The pictures form a column to the right of the boxes, at 44, 82 and 120: 30 high with a gap
    // of 8.
    int y = 44;
    for (const auto& picture : pictures) {
        auto* image = Place(new CFancyImage(this), picture.id, 380, y, 48, 30);
        image->SetScaleMode(CFancyImage::FitMode);
        image->LoadResourceImages(QString::fromLatin1(picture.picture));
        y += 38;
    }
}

void CAdultContentOptionsPage::OnInitPage()
{
    const AppSettings& s = Settings();
    SetChecked(IdHideAdult, s.HideAdultContent != 0);
    // The mark indexes both AdultCriteria and kCriteria, so moving a box in kBoxOrder does not
    // change which setting it shows. ReadControls relies on the same pairing.
    for (int mark = 0; mark < AdultMarkCount; ++mark)
        SetChecked(kCriteria[mark].id, s.AdultCriteria[mark]);
    qobject_cast<QLineEdit*>(GetDlgItem(IdCertification))->setText(s.AdultCertification);
    TranslateControls();
    PendingOptionsChanges().ReapplyFilter = true;
}

void CAdultContentOptionsPage::TranslateControls()
{
    LanguageTable::Instance().TranslateControl(this, 5307);
    TranslateControlTable(kTranslations);
}

void CAdultContentOptionsPage::ReadControls()
{
    AppSettings& s = Settings();
    s.HideAdultContent = IsChecked(IdHideAdult) ? 1 : 0;
    for (int mark = 0; mark < AdultMarkCount; ++mark)
        s.AdultCriteria[mark] = IsChecked(kCriteria[mark].id);
    s.AdultCertification = qobject_cast<QLineEdit*>(GetDlgItem(IdCertification))->text();
}

bool CAdultContentOptionsPage::OnKillActive()
{
    // Until OnInitPage has run, the boxes are unchecked and the edit is empty; reading them then
    // would wipe the stored choices.
    if (IsInitialized())
        ReadControls();
    return true;
}

void CAdultContentOptionsPage::StoreSettings()
{
    if (IsInitialized())
        ReadControls();
}
