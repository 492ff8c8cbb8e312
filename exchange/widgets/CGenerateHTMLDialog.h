#pragma once
// The web-site dialog: the template set, the sections and options of the
// site, the covers' JPEG quality and height, the folder below which the site
// folder "HTML" is made, and the two runs: the whole site, or a patch of the
// movies from a chosen one on. A run goes on a worker behind the progress
// window, whose Abort ends it. The settings are stored when the dialog
// closes, however it closes.
//
// Entry point: construct with the parent (the store and the settings are
// the program's own) and exec(). The export scope is ExportResultsOnly.
#include "exchange/html/HtmlSiteGenerator.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class CGenerateHTMLDialog : public QDialog
{
    Q_OBJECT
public:
    enum Control : int {
        TemplateListId = 1142,
        StatusId = 1144,
        FullSiteId = 1031,
        PatchId = 1303,
        PatchListId = 1221,
        ExitId = 2,
        BrowseId = 33001,
        DefaultFolderId = 1178,
        DefaultQualityId = 1179,
        DefaultHeightId = 1180,
    };

    explicit CGenerateHTMLDialog(QWidget* parent = nullptr);
    ~CGenerateHTMLDialog() override;

    // The site folder of the next run ("…/HTML").
    QString OutputFolder() const;
    // The options the next run would use.
    HtmlSiteOptions CurrentOptions(bool patch) const;

    // Runs the generator (as the two buttons do); returns its result.
    HtmlSiteResult Generate(bool patch);

    // Tests: what happens with a finished run instead of opening the index
    // page or showing the notice; and a folder picker.
    void SetResultHandler(std::function<void(const HtmlSiteResult&)> handler) { m_resultHandler = std::move(handler); }
    void SetFolderPicker(std::function<QString(const QString&)> picker) { m_folderPicker = std::move(picker); }

    QPushButton* Button(int id) const;
    QComboBox* TemplateList() const { return m_templates; }
    QComboBox* PatchList() const { return m_patchList; }
    QLabel* StatusLine() const { return m_status; }
    QCheckBox* PublishLoansBox() const { return m_publishLoans; }
    QCheckBox* PublishLocationsBox() const { return m_publishLocations; }

    // Copies the controls into the settings (done on every close).
    void StoreSettings();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void LoadSettings();
    void FillTemplates();
    void FillPatchList();
    void UpdateControlStates();
    void EnableRunControls(bool enable);
    void BrowseOutputFolder();
    void DefaultOutputFolder();
    void ShowOutputFolder();

    QString m_outputPath; // the folder below which "HTML" is made
    bool m_running = false;
    std::function<void(const HtmlSiteResult&)> m_resultHandler;
    std::function<QString(const QString&)> m_folderPicker;

    QComboBox* m_templates = nullptr;
    QCheckBox* m_showResult = nullptr;
    QCheckBox* m_backup = nullptr;
    QLabel* m_backupNote = nullptr;
    QCheckBox* m_thumbnails = nullptr;
    QCheckBox* m_yearInTitle = nullptr;
    QCheckBox* m_latest = nullptr;
    QSpinBox* m_latestCount = nullptr;
    QLabel* m_latestLabel = nullptr;
    QCheckBox* m_allMovies = nullptr;
    QRadioButton* m_ascending = nullptr;
    QRadioButton* m_descending = nullptr;
    QCheckBox* m_genres = nullptr;
    QCheckBox* m_3d = nullptr;
    QCheckBox* m_years = nullptr;
    QCheckBox* m_castPhotos = nullptr;
    QCheckBox* m_collections = nullptr;
    QCheckBox* m_player = nullptr;
    QCheckBox* m_tomatometer = nullptr;
    QCheckBox* m_favorites = nullptr;
    QCheckBox* m_publishLoans = nullptr;
    QCheckBox* m_publishLocations = nullptr;
    QCheckBox* m_customQuality = nullptr;
    QSpinBox* m_quality = nullptr;
    QPushButton* m_defaultQuality = nullptr;
    QCheckBox* m_resize = nullptr;
    QSpinBox* m_height = nullptr;
    QPushButton* m_defaultHeight = nullptr;
    QLineEdit* m_folder = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_defaultFolder = nullptr;
    QLabel* m_patchLabel = nullptr;
    QComboBox* m_patchList = nullptr;
    QPushButton* m_full = nullptr;
    QPushButton* m_patch = nullptr;
    QPushButton* m_exit = nullptr;
    QLabel* m_status = nullptr;
};
