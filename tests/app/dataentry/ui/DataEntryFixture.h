#pragma once

#include "app/document/CommandsFixture.h"
#include "app/document/ui/UiTestSupport.h"

#include "app/dataentry/ui/DataEntryCommands.h"
#include "app/document/ui/DocumentCommands.h"
#include "app/document/ui/MainFrame.h"

#include <memory>

// The document on a copy of JOV.mdb with the main frame and its record, data-entry and
// preference commands, as the program wires them.
class DataEntryTest : public CommandsTest
{
protected:
    void StartFrame()
    {
        m_frame = std::make_unique<CMainFrame>(&m_doc);
        m_documentCommands = std::make_unique<CDocumentCommands>(m_doc, *m_frame);
        m_commands = std::make_unique<CDataEntryCommands>(m_doc, *m_frame, m_documentCommands->Prompts());
    }

    void TearDown() override
    {
        m_commands.reset();
        m_documentCommands.reset();
        m_frame.reset();
        m_doc.m_joinImage.Close();
        CommandsTest::TearDown();
    }

    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CDocumentCommands> m_documentCommands;
    std::unique_ptr<CDataEntryCommands> m_commands;
};
