#pragma once
// The year page: one year picked or typed ("%04d"), a range written low to
// high ("%04d-%04d"), or a bound before ("<%04d") or after (">%04d") a
// year. Texts are read as their leading number; no digits count as 0.
#include "search/sheet/CSearchPage.h"

class QButtonGroup;
class QComboBox;

class CSearchYearPage : public CSearchPage
{
    Q_OBJECT
public:
    enum Mode { SpecificYear = 0, Range = 1, Before = 2, After = 3 };
    static constexpr int SpecificYearId = 1030;
    static constexpr int RangeId = 1031;
    static constexpr int BeforeId = 1032;
    static constexpr int AfterId = 1033;
    static constexpr int YearBoxId = 1203;
    static constexpr int RangeStartId = 1204;
    static constexpr int RangeEndId = 1205;
    static constexpr int BeforeYearId = 1037;
    static constexpr int AfterYearId = 1038;

    CSearchYearPage();

    SearchRequest ComposeRequest() const override;
    // Enables only the controls of the chosen mode.
    void ApplyMode();

protected:
    void BuildControls(QVBoxLayout* layout) override;

private:
    QButtonGroup* m_modes = nullptr;
    QComboBox* m_yearBox = nullptr;
    QLineEdit* m_rangeStart = nullptr;
    QLineEdit* m_rangeEnd = nullptr;
    QLineEdit* m_before = nullptr;
    QLineEdit* m_after = nullptr;
};
