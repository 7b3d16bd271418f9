/*
 * Runs the program in three steps: Initialize obtains the presentation, Run creates the recorded
 * forms and stays in the event loop, and Release tears both down. A failure in Initialize is kept
 * as text, which Run reports before it creates any form.
 */
#include "Application.h"

#include <cerrno>
#include <iostream>

TApplication::~TApplication() { Release(); }

void TApplication::Release() {
    // Widgets point at components, so the presentation goes first.
    m_presentation.reset();
    m_forms.clear();
}

void TApplication::ReportStartupFailure(const std::string& what) const {
    std::cerr << program_invocation_short_name << ": " << what << std::endl;
}

void TApplication::Initialize() {
    try {
        m_presentation = m_factory();
    } catch (const std::exception& e) {
        m_startupFailure = e.what();
    }
}

int TApplication::Run() {
    if (!m_presentation && m_startupFailure.empty()) {
        m_startupFailure = "Run() called before Initialize()";
    }
    if (!m_startupFailure.empty()) {
        ReportStartupFailure(m_startupFailure);
        return 1;
    }
    try {
        for (auto& create : m_pending) {
            m_forms.push_back(create());
        }
        m_pending.clear();
        if (m_forms.empty()) {
            ReportStartupFailure("no form to show");
            return 1;
        }
        m_presentation->ShowMainForm(*m_forms.front());
    } catch (const std::exception& e) {
        ReportStartupFailure(std::string("cannot open the window: ") + e.what());
        Release();
        return 1;
    }
    // Outside the try block, so an exception that leaves the event loop is not reported as a
    // window that failed to open.
    const int status = m_presentation->RunEventLoop();
    Release();
    return status;
}
