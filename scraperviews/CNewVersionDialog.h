#pragma once
// "New version found" (dialog 273): the announced version, what is new in
// it (the signed update script's what's-new lines, fetched by the caller on
// a worker), and the choice between installing it now (1, the default) and
// not now (2).
#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

class CNewVersionDialog : public QDialog
{
    Q_OBJECT
public:
    enum Control : int { InstallId = 1, NotNowId = 2, PictureId = 1304, WhatsNewLabelId = 1231, WhatsNewListId = 1444,
                         TextId = 1124 };

    explicit CNewVersionDialog(QWidget* parent = nullptr);

    // The announced version (times 100).
    void SetVersion(int version);
    // The script's lines and version number (0: none, the running version
    // names the list then).
    void SetWhatsNew(const QStringList& lines, int scriptVersion);
    void TranslateTexts();

    QLabel* Text() const { return m_text; }
    QLabel* WhatsNewLabel() const { return m_whatsNewLabel; }
    QListWidget* WhatsNewList() const { return m_list; }
    QPushButton* InstallButton() const { return m_install; }
    QPushButton* NotNowButton() const { return m_notNow; }

private:
    QString m_versionText;
    int m_scriptVersion = 0;
    QLabel* m_picture;
    QLabel* m_text;
    QLabel* m_whatsNewLabel;
    QListWidget* m_list;
    QPushButton* m_install;
    QPushButton* m_notNow;
};
