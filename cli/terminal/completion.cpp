/*
 * Finds the token names that begin with a typed word and works out the characters to add to it.
 * Matching ignores case, and the case of the added part is settled last, from the word itself.
 */
#include "cli/terminal/completion.h"

#include <algorithm>

#include "cli/tokens.h"

namespace rpn::cli {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool StartsWithIgnoringCase(std::string_view name, std::string_view word) {
    if (name.size() < word.size()) return false;
    // The size test above matters: this reads word.size() characters of the name.
    return std::equal(word.begin(), word.end(), name.begin(),
                      [](char a, char b) { return Lower(a) == Lower(b); });
}

bool LastLetterIsUpper(std::string_view word) {
    // Digits and signs at the end are passed over; a word without letters counts as lower case.
    for (auto it = word.rbegin(); it != word.rend(); ++it) {
        if (*it >= 'A' && *it <= 'Z') return true;
        if (*it >= 'a' && *it <= 'z') return false;
    }
    return false;
}

}  // namespace

Completion CompleteToken(std::string_view word) {
    Completion completion;
    for (const std::string& name : TokenNames()) {
        if (StartsWithIgnoringCase(name, word)) completion.choices.push_back(name);
    }
    if (completion.choices.empty()) return completion;

    // The part that all choices share beyond the word.
    std::string_view first = completion.choices.front();
    // Shrinks to the shortest agreement with the first choice, never below the word's length: for
    // "s" with choices "sin" and "sinh" it stays 3, so "in" is added.
    size_t shared = first.size();
    for (const std::string& name : completion.choices) {
        size_t n = word.size();
        while (n < shared && n < name.size() && name[n] == first[n]) ++n;
        shared = n;
    }
    completion.insert = std::string(first.substr(word.size(), shared - word.size()));
    if (LastLetterIsUpper(word)) {
        std::transform(completion.insert.begin(), completion.insert.end(),
                       completion.insert.begin(), Upper);
    }
    if (completion.choices.size() == 1 && !first.ends_with(':')) completion.insert += ' ';
    return completion;
}

}  // namespace rpn::cli
