#pragma once

#include <stdexcept>
#include <string>

// A stored or received value that does not have the expected form; the message names the key or value.
class FormatException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
