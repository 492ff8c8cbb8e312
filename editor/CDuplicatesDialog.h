#pragma once
// Finds titles stored twice (same title, ignoring case, or same IMDb id)
// and lets the user keep the left one, both, or the right one of each pair;
// without confirmation the later title of each pair goes, except a locked
// one, which is kept and counted. The pass runs on the user-interface thread
// pair by pair; the removals follow in one batch at its end (or when the
// user stops it with Cancel, which keeps the answers given), then the count
// is reported and the dialog closes with OK.
#include "editor/model/DuplicatesFinder.h"

#include <QDialog>
#include <array>
#include <memory>

class CCoverFlow;
class QCheckBox;
class QLabel;
class QPushButton;

class CDuplicatesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CDuplicatesDialog(QWidget* parent = nullptr);
    ~CDuplicatesDialog() override;

    // Titles removed by the finished pass.
    int RemovedCount() const { return m_removedCount; }
    // The pair shown now; left -1 when none waits.
    DuplicatePair ShownPair() const { return m_shown; }

    // The controls, for the tests.
    QCheckBox* byTitles = nullptr;
    QCheckBox* byImdbId = nullptr;
    QCheckBox* withoutAsking = nullptr;
    QPushButton* findButton = nullptr;
    QPushButton* keepLeft = nullptr;
    QPushButton* keepBoth = nullptr;
    QPushButton* keepRight = nullptr;
    // The fields of one side: number, IMDb id, title, location, file size,
    // running time, resolution, the lock note.
    std::array<QLabel*, 8> leftFields{};
    std::array<QLabel*, 8> rightFields{};

    void reject() override;

private:
    void OnCriterionChanged();
    void OnFindDuplicates();
    void OnAnswer(DuplicateAnswer answer);
    void ShowNextPair();
    void ShowSide(int movie, std::array<QLabel*, 8>& fields, CCoverFlow* covers);
    void Finish();

    std::unique_ptr<DuplicatesFinder> m_finder;
    DuplicatePair m_shown;
    int m_removedCount = 0;
    CCoverFlow* m_leftCovers = nullptr;
    CCoverFlow* m_rightCovers = nullptr;
    QLabel* m_exclamation = nullptr;
};
