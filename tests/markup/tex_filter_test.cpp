// LaTeX: prose and prose arguments; no command names, keys, options, math, verbatim or comments.
#include <gtest/gtest.h>

#include "checked_words.h"

namespace markup {
namespace {

// Runs the Tex mode over short LaTeX texts and compares the words left for checking with a list.
// An expected word carries the byte offset at which it starts in the whole text, not in the part
// that is kept: in "Some \emph{nice} text" the command takes bytes 5 to 10, so the word is
// nice@11. A wrong offset fails a case just as a wrong word does, and an empty list means that
// nothing may be left.
class TexWords : public testing::TestWithParam<WordsCase> {};

TEST_P(TexWords, AreTheProse) {
  EXPECT_EQ(CheckedWords(Mode::Tex, GetParam().text), GetParam().words);
}

// An opener without its partner hides no words: the $ before "unclosed" has none, so that word is
// prose. For \verb the partner must stand on the same line, so ab on one line and éc on the next
// are both kept. Offsets count UTF-8 bytes: in \verbécodeé each é takes two, which puts "after" at
// 5 + 2 + 4 + 2 + 1 = 14.
INSTANTIATE_TEST_SUITE_P(
    Cases, TexWords,
    testing::ValuesIn(std::vector<WordsCase>{
        // BEGIN CASES
        {"Some \\emph{nice} text", {"Some@0", "nice@11", "text@17"}},
        {"\\section{Intro words}\\label{sec:intro}", {"Intro@9", "words@15"}},
        {"See \\ref{fig:a} and \\eqref{eq:b} or \\cite[p.~3]{knuth84} done",
         {"See@0", "and@16", "or@33", "done@57"}},
        {"\\usepackage[utf8]{inputenc}\\documentclass{article}", {}},
        {"\\begin{itemize}\\item[first] one\\end{itemize}", {"one@28"}},
        {"math $x + y$ and $$z$$ and \\(a\\) and \\[b\\] end",
         {"math@0", "and@13", "and@23", "and@33", "end@43"}},
        {"before\\begin{equation*}E = mc^2\\end{equation*}after", {"before@0", "after@46"}},
        {"\\begin{align}a &= b\\end{align} ok", {"ok@31"}},
        {"x\\begin{verbatim}\\emph{raw} words\\end{verbatim}y", {"x@0", "y@47"}},
        {"use \\verb|\\foo bar| here", {"use@0", "here@20"}},
        {"text % a comment\nnext", {"text@0", "next@17"}},
        {"100\\% sure", {"sure@6"}},
        {"\\includegraphics[width=3cm]{figure.png}\\caption{A caption}", {"A@48", "caption@50"}},
        {"\\href{https://x.org}{the site} \\url{https://y.org}", {"the@21", "site@25"}},
        {"\\newcommand{\\foo}[1]{\\textbf{#1}} body", {"body@34"}},
        {"\\unknown{argument words}", {"argument@9", "words@18"}},
        {"\\footnote{note text}\\textbf{bold}", {"note@10", "text@15", "bold@28"}},
        {"\\begin{tabular}{|l|c|}cell & more\\end{tabular}", {"cell@22", "more@29"}},
        {"line\\\\[2pt]next\\\\ last", {"line@0", "next@11", "last@18"}},
        {"price \\$5 and $unclosed\n\npara", {"price@0", "and@10", "unclosed@15", "para@25"}},
        {"\\input{chapter} \\input plain.tex words", {"words@33"}},
        {"\\def\\macro#1{body #1} after", {"after@22"}},
        {"\\begin{figure}[htbp]inside\\end{figure}", {"inside@20"}},
        {"\\citep{a} \\parencite{b} \\Citet{c} prose", {"prose@34"}},
        // A verbatim delimiter is a whole character, and so is what closes it.
        {"\\verb÷", {}},
        {"\\verb÷ unclosed\nnext", {"unclosed@8", "next@17"}},
        {"\\verbécodeé after", {"after@14"}},
        {"\\verb*😀x😀 y", {"y@16"}},
        {"\\lstinline\xC3xé\xC3 after", {"after@16"}},
        {"\\verb\xA9looké more\xA9 after", {"after@19"}},
        {"\\verbéab\néc", {"ab@7", "éc@10"}},
        // An overlong form is two characters: the control symbol is the first.
        {"\\\xC0\xAFx", {"\xAFx@2"}},
        // END CASES
    }));

}  // namespace
}  // namespace markup
