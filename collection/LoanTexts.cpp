/*
 * Builds loan texts by cutting and joining at the first "|", which relies on names being free of
 * the three separators.
 */
#include "collection/LoanTexts.h"

QString CleanBorrowerName(const QString& box)
{
    QString name = box;
    for (const QChar mark : {u'/', u'\\', u'|'})
        name.replace(mark, u' ');
    return name;
}

QString StoreLoanText(const QString& old, const QString& box, const QString& loanDate, bool history)
{
    const QString name = CleanBorrowerName(box);
    if (!history)
        return name + u'/' + loanDate;
    const QString entry = box.isEmpty() ? QString() : name + u'/' + loanDate;
    const qsizetype bar = old.indexOf(u'|');
    // The kept tail starts with its "|": "Ann/20240101|X" stored for Eve on 20240301 becomes
    // "Eve/20240301|X".
    return bar < 0 ? entry : entry + old.mid(bar);
}

QString ReturnLoanText(const QString& old, const QString& day, bool history)
{
    if (!history)
        return QString();
    QString text = old;
    const qsizetype bar = text.indexOf(u'|');
    text.insert(bar < 0 ? text.size() : bar, u'\\' + day);
    // "Ann/20240101|X" returned on 20240105 becomes "|Ann/20240101\20240105|X".
    return u'|' + text;
}
