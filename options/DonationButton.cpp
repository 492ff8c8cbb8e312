#include "options/DonationButton.h"

#include "app/AppSettings.h"
#include "app/AppSettingsWebSources.h"
#include "app/LanguageTable.h"
#include "app/ProcessGlobals.h"
#include "platform/ShellOpen.h"
#include "ui/CHyperBitmap.h"

namespace {
constexpr int TooltipText = 5231;
}

QString DonationPageAddress()
{
    return MakerSiteAddress(Settings(), QStringLiteral("/donate.html"));
}

CHyperBitmap* MakeDonationButton(QWidget* parent)
{
    auto* button = new CHyperBitmap(parent);
    button->LoadResourceImage(QStringLiteral("IDP_DONATE_PAYPAL"));
    button->SetHandCursor(true);
    QObject::connect(button, &CHyperBitmap::clicked, button, [] { OpenWithShell(DonationPageAddress()); });
    TranslateDonationButton(button);
    return button;
}

void TranslateDonationButton(CHyperBitmap* button)
{
    QString text = GetText(TooltipText);
    if (text.isEmpty())
        text = QStringLiteral("Do you like %1?\nClick here to support me via PayPal...").arg(ProductShortName());
    button->SetTooltipText(text);
}
