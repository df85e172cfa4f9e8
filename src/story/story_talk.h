#pragma once
// The story rules that conversations trigger: when a plain talk ends, and
// when the answer to a question has been read. They run in the frame the
// conversation is set to 1000; a rule that sets it to 1 restarts the talk.
void ApplyEndOfTalkRules();
void ApplyAfterQuestionRules();
// Runs when "no" is chosen, before its answer is read: an answer that is
// itself the next question is asked on its own page at once.
void AskAgainOnNo();
