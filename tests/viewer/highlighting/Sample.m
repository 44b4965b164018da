#import <UIKit/UIKit.h>
#define MAX_ROWS 10
@interface Foo : NSObject
@property (nonatomic, retain) NSString *name;
@end

@implementation Foo
- (void)viewDidLoad {
    CGRect r; NSRange n;
    if (a < b && c > d) { return nil; }
    NSString *s = @"if // not a comment";
    /* block with "quote" and YES */ return YES;
    /*/ int x; */
}
@end
