// What the main window must show in each language, written out for the tests (never read from
// the program's own dictionary).
#pragma once

#include <ostream>
#include <string>
#include <vector>

// One language's expected texts. The constants below fill the members by position, so reordering
// them would silently move texts to other controls.
struct TForm9Texts {
    std::string label1, button1, label2, text1, text2;

    // Compares member by member, so one differing text makes the whole unequal.
    bool operator==(const TForm9Texts&) const = default;
    // Copies in member order: index 0 is label1, index 3 is text1.
    std::vector<std::string> All() const { return {label1, button1, label2, text1, text2}; }
    // GoogleTest finds this by argument-dependent lookup and prints readable texts when a
    // comparison fails.
    friend void PrintTo(const TForm9Texts& t, std::ostream* os) {
        *os << "{" << t.label1 << " | " << t.button1 << " | " << t.label2 << " | " << t.text1
            << " | " << t.text2 << "}";
    }
};

// The last text is the same English sentence in all four constants: it has no translation, so the
// original shows.
inline const TForm9Texts kEnglish{"This text will be translated", "Close", "Switch Language",
                                  "This text is translated manual",
                                  "This text can't be translated"};
inline const TForm9Texts kGerman{"Dieser Text wird übersetzt", "Schließen", "Sprache umschalten",
                                 "Dieser Text wird manuell übersetzt",
                                 "This text can't be translated"};
inline const TForm9Texts kFrench{"ce texte sera traduit", "fermer", "changer de langue",
                                 "ce texte est traduit manuel", "This text can't be translated"};
inline const TForm9Texts kChinese{"海凭借独特的", "最重要", "发展为重要的棉纺织", "工商业中",
                                  "This text can't be translated"};
