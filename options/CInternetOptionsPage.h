#pragma once
// The "Internet Settings" page of the options sheet (dialog 174): whether
// the web requests go through a proxy server, and which one ("UseProxy",
// "ProxyServer"). Every request of the web helpers reads the two settings
// when it is made, so a change reaches the next request after the sheet
// closes. Controls carry their numbers (GetDlgItem).
//
// While the server field is empty it shows a format hint (text 1384) as
// its placeholder, so typing starts in an empty field and the hint is never
// stored. A page never shown stores nothing.
#include "ui/COptionsPage.h"

class QCheckBox;
class QLineEdit;

class CInternetOptionsPage : public COptionsPage
{
    Q_OBJECT
public:
    enum ControlId : int
    {
        IdUseProxy = 1168,
        IdServer = 1170,
        IdServerLabel = 1171,
        IdProxyGroup = 1174,
    };

    explicit CInternetOptionsPage(QWidget* parent = nullptr);

    void StoreSettings() override;
    void TranslateControls() override;

protected:
    void OnInitPage() override;

private:
    QCheckBox* UseProxyBox() const;
    QLineEdit* ServerEdit() const;
    // The server as typed; the hint's exact text counts as none.
    QString ServerText() const;
    void EnableServer();
};
