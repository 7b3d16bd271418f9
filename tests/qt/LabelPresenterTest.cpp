// A label shows its text on one line, or wrapped onto the lines its height holds (WordWrap),
// and follows a change of either while it is shown; its hint and the language it is written in
// follow every change too, to none as well.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <memory>
#include <vector>

#include "forms/AnyForm.h"
#include "forms/Label.h"
#include "i18n/LocaleService.h"
#include "qt/FormView.h"

using namespace platform::forms;
using namespace platform::i18n;
using namespace platform::qt;

namespace {

// `label` alone in `form`, a window `height` px high, loaded; the label, which `form` owns now.
TLabel& Alone(TAnyForm& form, std::unique_ptr<TLabel> label, int height) {
    TLabel& adopted = *label;
    std::vector<std::unique_ptr<TComponent>> components;
    components.push_back(std::move(label));
    const std::vector<const TFieldBinding*> fields(components.size(), nullptr);
    form.Adopt("Labels", {u"Labels", 0, 0, 100, height, {}, {}}, std::move(components), fields);
    form.FinishLoading();
    return adopted;
}

TEST(LabelPresenterTest, AWrappingLabelShowsItsTextOnSeveralLines) {
    TScopedLocaleService noLocale{nullptr};
    TAnyForm form;
    auto label = std::make_unique<TLabel>();
    label->SetText(u"one two three four five six seven eight");
    label->SetSize(60, 80);
    label->SetWordWrap(true);
    TLabel& shown = Alone(form, std::move(label), 100);
    TFormView view(form);
    view.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.Window()));
    const auto* widget = static_cast<const QLabel*>(view.WidgetOf(shown));
    const int oneLine = widget->fontMetrics().height();
    EXPECT_TRUE(widget->wordWrap());
    EXPECT_GE(widget->heightForWidth(60), 3 * oneLine);  // wrapped onto lines 60 px wide
    shown.SetWordWrap(false);
    EXPECT_FALSE(widget->wordWrap());
    shown.SetWordWrap(true);
    EXPECT_TRUE(widget->wordWrap());
}

TEST(LabelPresenterTest, AHintAndAFixedLanguageFollowEveryChangeToNoneToo) {
    TScopedLocaleService noLocale{nullptr};
    TAnyForm form;
    auto label = std::make_unique<TLabel>();
    label->SetText(u"Hallo");
    label->SetSize(60, 20);
    TLabel& shown = Alone(form, std::move(label), 40);
    TFormView view(form);
    view.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.Window()));
    QWidget* widget = view.WidgetOf(shown);
    const auto language = [widget] {
        int start = 0;
        int end = 0;
        return QAccessible::queryAccessibleInterface(widget)->textInterface()->attributes(0, &start,
                                                                                          &end);
    };
    EXPECT_EQ(widget->toolTip(), "");
    EXPECT_EQ(language(), "language:en;");
    shown.SetHint(u"Greeting");
    shown.SetLanguage(u"de");
    EXPECT_EQ(widget->toolTip(), "Greeting");
    EXPECT_EQ(language(), "language:de;");
    shown.SetHint(u"");
    shown.SetLanguage(u"");
    EXPECT_EQ(widget->toolTip(), "");
    EXPECT_EQ(language(), "language:en;");
}

}  // namespace
