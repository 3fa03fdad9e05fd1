#pragma once
// What the input buffer needs of the I/O control: wait for interface events
// and handle them, which reads more input into the buffer. 0 or an error
// number (input errors pass through the parser unchanged).

class cQXCommInputRefill {
public:
    virtual ~cQXCommInputRefill() = default;
    virtual int WaitAndDispatch() = 0;
};
