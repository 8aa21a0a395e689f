#pragma once

namespace platform {
class FakeHttpClient;
}

namespace harness {

// Lets the sample service answer every request of the fake web client that no served file
// does, at the application's own service address.
void answerWithSampleService(platform::FakeHttpClient& http);

}  // namespace harness
