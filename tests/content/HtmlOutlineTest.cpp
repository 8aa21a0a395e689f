/*
 * Runs the parser and its readers on short handwritten strings: a list that must be refused, then
 * two documents whose outline, attributes and decoded text are compared with fixed values.
 */
#include <gtest/gtest.h>

#include "content/HtmlOutline.h"

using contenttest::HtmlRules;
using contenttest::outline;
using contenttest::parseHtml;

namespace {
// voidTags keeps its default, br, which must be listed here as well because parseHtml looks at
// allowedTags first.
const HtmlRules rules{.allowedTags = {"h1", "p", "li", "br", "span", "font"}};
}

// The checker is what stands between a broken page and a green test, so it must refuse
// what a page must never contain.
TEST(HtmlOutlineChecker, RejectsMalformedOrUnlistedMarkup) {
  const char* bad[] = {
      "<p>never closed",
      "<p>wrong</h1>",
      "</p>",
      "<p><span>crossed</p></span>",
      "<p>fish & chips</p>",
      "<p>&bogus;</p>",
      "<p>&#;</p>",
      "<div>not allowed</div>",
      "<P>case matters</P>",
      "<p class=unquoted>x</p>",
      "<p class=\"a\" class=\"b\">x</p>",
      "<p class=\"open>x</p>",
      "a > b",
      "< p>x</p>",
      "<br></br>",
      "<p/>",
      "</p class=\"x\">",
      "<p",
  };
  // EXPECT rather than ASSERT, so one accepted string doesn't keep the others from being tried.
  for (const char* html : bad) EXPECT_FALSE(parseHtml(html, rules).ok()) << html;
}

TEST(HtmlOutlineChecker, OutlinesNestingAndFoldsRunsOfLeaves) {
  const auto doc = parseHtml(
      "<h1>T</h1>\n<p>a</p>\n<li>1</li><li>2</li>\n<li>3</li>\n<br/><p>x<span "
      "class='e'>y</span>z</p><p>q</p>",
      rules);
  ASSERT_TRUE(doc.ok()) << doc.error;
  EXPECT_EQ(outline(doc.root), "h1 p li*3 br p(#text span #text) p");
  EXPECT_EQ(doc.root.children.back().tag, "p");
  // No white space separates the last two paragraphs, so size - 2 is the one holding x, span and
  // z, and index 1 is the span.
  const auto& span = doc.root.children[doc.root.children.size() - 2].children[1];
  EXPECT_EQ(span.attributes.at("class"), "e");
}

TEST(HtmlOutlineChecker, DecodesEntitiesInText) {
  const auto doc = parseHtml("<p>Tai&nbsp;chi &amp; yoga &#8211; &#x2019;</p>", rules);
  ASSERT_TRUE(doc.ok()) << doc.error;
  EXPECT_EQ(contenttest::textOf(doc.root), "Tai\u00a0chi & yoga \u2013 \u2019");
}
