#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// A small, strict reader of the restricted HTML that the content uses, so the tests can
// check a page's structure (which elements, in which order, how nested) rather than
// match patterns in its raw text. It tokenises tags and text, decodes entities, and
// rejects anything it does not know: an unlisted tag, a stray '<' or '&', an unknown
// entity, a tag closed out of order or left open.
namespace contenttest {

struct HtmlNode {
  bool isText = false;
  std::string tag;  // elements only
  std::map<std::string, std::string> attributes;
  std::string text;  // text nodes only, entities decoded
  std::vector<HtmlNode> children;
};

struct HtmlDocument {
  HtmlNode root;
  std::string error;  // empty when the text was well formed
  bool ok() const { return error.empty(); }
};

struct HtmlRules {
  std::set<std::string> allowedTags;
  std::set<std::string> voidTags{"br"};  // elements that have no end tag
};

HtmlDocument parseHtml(std::string_view html, const HtmlRules& rules);

// The element structure as one line: "h1 p li*3", a text node as "#text" (text that is
// only white space is left out), children in brackets: "p(h4 #text h4 #text)". Runs of
// the same leaf are folded into name*count.
std::string outline(const HtmlNode& node);

// The concatenated text of a node and its descendants.
std::string textOf(const HtmlNode& node);

// Top-level children that are elements of `tag`, in order.
std::vector<const HtmlNode*> childrenNamed(const HtmlNode& node, std::string_view tag);

}  // namespace contenttest
