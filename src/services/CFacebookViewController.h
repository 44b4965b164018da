#pragma once

#include "services/FacebookViewController.h"

// The social page with a "Close" button on the right of its navigation bar.
class CFacebookViewController : public FacebookViewController {
public:
    explicit CFacebookViewController(std::unique_ptr<SocialNetworkClient> client = makeClient());

    void done();
};
