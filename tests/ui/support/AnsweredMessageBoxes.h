#pragma once
// Answers every message box in place of the user, for as long as it lives,
// and keeps the text (and the whole request) of each box it answered.
#include "ui/FancyMessageBox.h"

#include <QList>
#include <QStringList>

class AnsweredMessageBoxes
{
public:
    explicit AnsweredMessageBoxes(int answer = FancyResultOk) : answer(answer)
    {
        m_previous = SetFancyMessageBoxHook([this](const FancyMessageRequest& request) {
            texts << request.text;
            requests << request;
            return this->answer;
        });
    }
    ~AnsweredMessageBoxes() { SetFancyMessageBoxHook(m_previous); }
    AnsweredMessageBoxes(const AnsweredMessageBoxes&) = delete;
    AnsweredMessageBoxes& operator=(const AnsweredMessageBoxes&) = delete;

    int answer;
    QStringList texts;
    QList<FancyMessageRequest> requests;

private:
    FancyMessageBoxHook m_previous;
};
