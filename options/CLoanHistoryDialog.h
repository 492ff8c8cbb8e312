#pragma once
// The loan history of one movie (dialog 228): a list of its current loan
// and its earlier loans with the dates and the time each lasted, rows in
// alternating colours, and OK.
#include <QDialog>

class QTreeWidget;

class CLoanHistoryDialog : public QDialog
{
    Q_OBJECT
public:
    enum Control : int { ListId = 1069 };

    explicit CLoanHistoryDialog(QWidget* parent = nullptr);

    void SetHistory(const QString& loanText) { m_history = loanText; }
    void SetMovieTitle(const QString& title) { m_title = title; }
    // Fills the list and the caption; exec runs it first.
    void OnInitDialog();
    int exec() override;

    QTreeWidget* List() const { return m_list; }

private:
    // At least as wide as the names, dates and durations it lists.
    void WidenToTheRows();

    QTreeWidget* m_list;
    QString m_history;
    QString m_title;
};
