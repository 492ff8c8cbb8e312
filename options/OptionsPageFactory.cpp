#include "options/OptionsPageFactory.h"

#include "options/CAboutOptionsPage.h"
#include "options/CAdultContentOptionsPage.h"
#include "options/CBackupsOptionsPage.h"
#include "options/CBookshelfOptionsPage.h"
#include "options/CCollectionsOptionsPage.h"
#include "options/CColumnsOptionsPage.h"
#include "options/CCustomPropertiesOptionsPage.h"
#include "options/CDatabaseOptionsPage.h"
#include "options/CDebugOptionsPage.h"
#include "options/CDataSourcesOptionsPage.h"
#include "options/CExportPrintingOptionsPage.h"
#include "options/CGeneralOptionsPage.h"
#include "options/CImportOptions.h"
#include "options/CInitialValuesOptionsPage.h"
#include "options/CInternetOptionsPage.h"
#include "options/CLoanTrackingOptionsPage.h"
#include "options/CSkinsOptionsPage.h"
#include "options/CStartupOptionsPage.h"
#include "options/CStatisticsOptionsPage.h"
#include "options/CThumbnailOptionsPage.h"
#include "options/CTitleSortingOptionsPage.h"
#include "options/CWhatsNewOptionsPage.h"
#include "options/OptionsChanges.h"
#include "options/maintenance/DatabasePageJobs.h"
#include "media/widgets/CMediaInfoOptionsPage.h"
#include "media/widgets/CMediaRenameOptionsPage.h"
#include "media/widgets/CPlayerOptionsPage.h"
#include "scraperviews/CBatchUpdateOptionsPage.h"

#include <array>

namespace {

// clang-format off
constexpr std::array<OptionsPageInfo, OptionsPageCount> kPages = {{
    {1301, 208}, // General
    {5222, 237}, // Startup
    {5134, 282}, // Bookshelf
    {5051, 232}, // Batch Update
    {5018, 232}, // Data sources
    {4150, 237}, // MediaInfo
    {1321, 207}, // Export / Printing
    {1333, 211}, // File Import
    {1331, 238}, // Initial Values
    {1350, 234}, // Skins
    {1357, 235}, // Columns
    {5513, 211}, // Backups
    {1359, 235}, // Database
    {1369, 238}, // Custom Properties
    {1375, 237}, // Loan Tracking
    {1378, 232}, // Internet Settings
    {1385, 238}, // Thumbnails / Posters
    {5000, 235}, // Title Sorting
    {6600, 208}, // Collections
    {5110, 211}, // Rename Media Files
    {5300, 268}, // Media Files
    {5307, 237}, // Adult Content
    {5900, 141}, // Statistics
    {5227, 237}, // What's New?
    {6500, 237}, // Logging
    {6150, 284}, // About
}};
// clang-format on

// The Database page's maintenance buttons run their jobs; Swap Movies runs
// the main window's dialog.
CPropertyPage* DatabasePageOnSheet(const OptionsPageContext& context)
{
    auto* page = new CDatabaseOptionsPage;
    AttachMaintenanceJobs(page, context.runSwapDialog, context.saveCollection);
    return page;
}

// A language picked on the General page gives the sheet its new captions
// at once.
CPropertyPage* GeneralPageOnSheet()
{
    auto* page = new CGeneralOptionsPage;
    QObject::connect(page, &CGeneralOptionsPage::languageChanged, page, [page] { RetranslateOptionsSheet(page); });
    return page;
}

// The Startup page's Scan Now goes to the main window.
CPropertyPage* StartupPageOnSheet()
{
    auto* page = new CStartupOptionsPage;
    QObject::connect(page, &CStartupOptionsPage::scanNowRequested, page, [] { RequestMediaScan(); });
    return page;
}

} // namespace

const OptionsPageInfo& GetOptionsPageInfo(int index)
{
    return kPages.at(static_cast<size_t>(index));
}

CPropertyPage* CreateOptionsPage(int index, const OptionsPageContext& context)
{
    switch (index) {
    case GeneralPage: return GeneralPageOnSheet();
    case StartupPage: return StartupPageOnSheet();
    case BookshelfPage: return new CBookshelfOptionsPage;
    case BatchUpdatePage: return new CBatchUpdateOptionsPage(context.selectedRows);
    case DataSourcesPage: return new CDataSourcesOptionsPage;
    case MediaInfoPage: return new CMediaInfoOptionsPage;
    case ExportPrintingPage: return new CExportPrintingOptionsPage;
    case FileImportPage: return new CImportOptions;
    case InitialValuesPage: return new CInitialValuesOptionsPage;
    case SkinsPage: return new CSkinsOptionsPage;
    case ColumnsPage: return new CColumnsOptionsPage;
    case BackupsPage: return new CBackupsOptionsPage;
    case DatabasePage: return DatabasePageOnSheet(context);
    case CustomPropertiesPage: return new CCustomPropertiesOptionsPage;
    case LoanTrackingPage: return new CLoanTrackingOptionsPage;
    case InternetPage: return new CInternetOptionsPage;
    case ThumbnailsPage: return new CThumbnailOptionsPage;
    case TitleSortingPage: return new CTitleSortingOptionsPage;
    case CollectionsPage: return new CCollectionsOptionsPage;
    case RenameMediaPage: return new CMediaRenameOptionsPage(context.selectedRows);
    case MediaFilesPage: return new CPlayerOptionsPage;
    case AdultContentPage: return new CAdultContentOptionsPage;
    case StatisticsPage: return new CStatisticsOptionsPage;
    case WhatsNewPage: return new CWhatsNewOptionsPage;
    case LoggingPage: return new CDebugOptionsPage;
    case AboutPage: return new CAboutOptionsPage;
    default: return nullptr;
    }
}
