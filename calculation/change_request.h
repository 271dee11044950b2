#pragma once
// One change request: turns the coin text and the amount text into the ways
// text and the search text, delivered in that order. It fills Muenzwerte on
// the way; reading and showing the texts are the caller's. A text that is not
// an integer throws EConvertError, an unusable coin list throws Exception,
// in either case before anything is delivered.

#include <functional>
#include <string>
#include <string_view>

using AnswerSink = std::function<void(const std::string& text)>;

void change_request(std::string_view coin_text, std::string_view amount_text, const AnswerSink& deliver_ways,
                    const AnswerSink& deliver_search);
