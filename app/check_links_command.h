// tivora --check-links: every tag's link checked, and one line a tag on
// standard output with its state.
#pragma once

// Checks the links of the loaded tags and prints the report; returns the
// exit status: 0 when the check ran, whatever it found, 1 when it could
// not run.
int CheckLinksOfTags();
